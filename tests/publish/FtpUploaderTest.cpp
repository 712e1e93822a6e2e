#include "publish/CFtpUploader.h"

#include "core/FileHelpers.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "publish/CProgressSink.h"
#include "tests/support/FtpTestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::fs::Join;

std::string Native(const std::string& path) { return platform::fs::ToNative(path)->string(); }

// A file or folder whose name holds what the program's own paths read as separators ("a\\b"
// is one name here), made by its native path.
void WriteNamed(const std::string& folder, const std::string& name, const std::string& bytes) {
    std::ofstream(Native(folder) + "/" + name, std::ios::binary) << bytes;
}
void MakeNamedFolder(const std::string& folder, const std::string& name) {
    ::mkdir((Native(folder) + "/" + name).c_str(), 0700);
}

void Write(const std::string& path, const std::string& bytes) {
    platform::fs::CreateFolders(GetFolderPath(path));
    platform::fs::WriteFileAtomic(path, bytes);
}

// Every file below a folder, by path relative to it with "/", and its bytes.
std::map<std::string, std::string> Tree(const std::string& folder, const std::string& prefix = "") {
    std::map<std::string, std::string> files;
    for (const auto& entry : platform::fs::ListFolder(folder)) {
        const std::string path = Join(folder, entry.name);
        if (entry.isFolder) {
            files.merge(Tree(path, prefix + entry.name + "/"));
        } else {
            files[prefix + entry.name] = *platform::fs::ReadTextFile(path);
        }
    }
    return files;
}

// Records the file reports and cancels after a given number of them.
class RecordingSink : public CProgressSink {
public:
    void Report(int kind, const std::string& name) override {
        reports.push_back(std::to_string(kind) + " " + name);
        if (static_cast<int>(reports.size()) == cancelAfter) SetCancel(true);
    }
    std::vector<std::string> reports;
    int cancelAfter = 0;
};

const std::string kBinary("\x00\x0d\x0a\x1a\xff", 5);

// A local tour folder and a real server over an empty root, both in a fresh temporary folder.
class FtpUploader : public ::testing::Test {
protected:
    FtpUploader() {
        platform::fs::CreateFolder(m_serverRoot);
        Write(Join(m_local, "index.html"), "<html></html>");
        Write(Join(m_local, "Scene\\a.jpg"), kBinary);
        Write(Join(m_local, "Skin\\b.gif"), "GIF89a");
        Write(Join(m_local, ".htaccess"), "deny");
        Write(Join(m_local, ".svn\\entries"), "svn");
        m_uploader.SetProgressSink(&m_sink);
    }

    void StartServer(bvtest::FtpTestServer::Options options = {}) {
        m_server =
            std::make_unique<bvtest::FtpTestServer>(Native(m_serverRoot), Native(m_log), options);
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(m_server->Port()); }
    std::map<std::string, std::string> ServerTree(const std::string& below = "") const {
        return Tree(below.empty() ? m_serverRoot : Join(m_serverRoot, below));
    }
    // The tree the fixture sends: what the local folder holds but .svn.
    // What an earlier upload left: each file of the sent tree with other bytes.
    void WriteEarlierTree() const {
        for (const auto& [name, bytes] : SentTree()) {
            std::string path = name;
            std::replace(path.begin(), path.end(), '/', '\\');
            Write(Join(m_serverRoot, path), "earlier " + name);
        }
    }
    static std::map<std::string, std::string> SentTree() {
        return {{".htaccess", "deny"},
                {"Scene/a.jpg", kBinary},
                {"Skin/b.gif", "GIF89a"},
                {"index.html", "<html></html>"}};
    }

    CTempFolder m_root{platform::fs::MakeTempFolder("ftpup")};
    std::string m_local = Join(m_root.GetPath(), "tour");
    std::string m_serverRoot = Join(m_root.GetPath(), "server");
    std::string m_log = Join(m_root.GetPath(), "commands.log");
    std::unique_ptr<bvtest::FtpTestServer> m_server;
    RecordingSink m_sink;
    std::ostringstream m_out;
    CFtpUploader m_uploader{platform::ftp::MakeCurlClient, m_out};
};

TEST_F(FtpUploader, SendsTheTreeByteForByteOverActiveDataConnections) {
    StartServer();
    ASSERT_TRUE(m_uploader.Connect(Address()));
    ASSERT_TRUE(m_uploader.Upload(m_local, "/"));
    EXPECT_EQ(ServerTree(), SentTree());
    // One report per file, in the order of the listing, the .svn folder not walked.
    EXPECT_EQ(m_sink.reports,
              (std::vector<std::string>{"1 .htaccess", "1 a.jpg", "1 b.gif", "1 index.html"}));
    const std::string log = m_server->Log();
    EXPECT_TRUE(log.find("PORT ") != std::string::npos || log.find("EPRT ") != std::string::npos);
    EXPECT_EQ(log.find("PASV"), std::string::npos);
    EXPECT_EQ(log.find("EPSV"), std::string::npos);
    EXPECT_EQ(log.find("MKD /\n"), std::string::npos);
    EXPECT_NE(log.find("TYPE I"), std::string::npos);
    // One connection and one login for the whole upload.
    EXPECT_EQ(log.find("USER "), log.rfind("USER ")) << log;
    EXPECT_EQ(m_uploader.RemoteFolder(), "/");
    EXPECT_EQ(m_out.str(), "");
}

struct AddressCase {
    const char* name;
    std::string address;  // "{port}" stands for the server's port
    bool connects;
    int errorCode;
};
class FtpUploaderAddress : public FtpUploader, public ::testing::WithParamInterface<AddressCase> {};
TEST_P(FtpUploaderAddress, ConnectsToTheFormsOfTheServerAddress) {
    StartServer();
    std::string address = GetParam().address;
    const std::size_t at = address.find("{port}");
    if (at != std::string::npos) address.replace(at, 6, std::to_string(m_server->Port()));
    const std::size_t closed = address.find("{closed}");
    if (closed != std::string::npos) address.replace(closed, 8, std::to_string(bvtest::FreePort()));
    EXPECT_EQ(m_uploader.Connect(address), GetParam().connects);
    EXPECT_EQ(m_uploader.GetErrorCode(), GetParam().errorCode);
    if (GetParam().errorCode == CFtpUploader::kErrorAddress) {
        EXPECT_EQ(m_server->Log(), "");
    }
}
INSTANTIATE_TEST_SUITE_P(
    Forms, FtpUploaderAddress,
    ::testing::Values(AddressCase{"host_and_port", "127.0.0.1:{port}", true, 0},
                      AddressCase{"ftp_url", "ftp://127.0.0.1:{port}", true, 0},
                      AddressCase{"capital_scheme_and_object", "FTP://127.0.0.1:{port}/pub", true,
                                  0},
                      AddressCase{"closed_port", "127.0.0.1:{closed}", false, 6},
                      AddressCase{"empty_port", "127.0.0.1:", false, 5},
                      AddressCase{"port_not_a_number", "127.0.0.1:2x", false, 5},
                      AddressCase{"port_out_of_range", "127.0.0.1:70000", false, 5},
                      AddressCase{"login_in_the_address", "ftp://u:p@127.0.0.1:{port}", false, 5},
                      AddressCase{"line_break", "127.0.0.1:{port}\r\nNOOP", false, 5},
                      AddressCase{"no_server", "ftp:///pub", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct LoginCase {
    const char* name;
    std::string serverUser, serverPassword;  // empty: anonymous only
    std::string user, password;
    bool connects;
    int errorCode;
    const char* logged;  // the USER line the server saw; "" for nothing sent
};
class FtpUploaderLogin : public FtpUploader, public ::testing::WithParamInterface<LoginCase> {};
TEST_P(FtpUploaderLogin, LogsInAsGivenAndNeverShowsThePassword) {
    StartServer({GetParam().serverUser, GetParam().serverPassword, "normal"});
    m_uploader.SetUser(GetParam().user);
    m_uploader.SetPassword(GetParam().password);
    EXPECT_EQ(m_uploader.Connect(Address()), GetParam().connects);
    EXPECT_EQ(m_uploader.GetErrorCode(), GetParam().errorCode);
    const std::string log = m_server->Log();
    if (*GetParam().logged == '\0') {
        EXPECT_EQ(log, "");
    } else {
        EXPECT_NE(log.find(std::string("USER ") + GetParam().logged + "\nPASS ****\n"),
                  std::string::npos)
            << log;
    }
    if (!GetParam().password.empty()) {
        EXPECT_EQ(log.find(GetParam().password), std::string::npos);
    }
    EXPECT_EQ(m_out.str(), "");
}
INSTANTIATE_TEST_SUITE_P(
    Logins, FtpUploaderLogin,
    ::testing::Values(LoginCase{"user", "tours", "s3cret!", "tours", "s3cret!", true, 0, "tours"},
                      LoginCase{"anonymous", "", "", "", "", true, 0, "anonymous"},
                      LoginCase{"refused", "tours", "s3cret!", "tours", "wrong-pw", false, 6,
                                "tours"},
                      LoginCase{"user_with_line_feed", "tours", "s3cret!", "tours\nDELE x",
                                "s3cret!", false, 5, ""},
                      LoginCase{"password_with_carriage_return", "tours", "s3cret!", "tours",
                                "pw\rDELE x", false, 5, ""},
                      LoginCase{"password_with_nul", "tours", "s3cret!", "tours",
                                std::string("pw\0x", 4), false, 5, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FtpUploader, CreatesTheMissingFoldersOfTheRemoteFolder) {
    platform::fs::CreateFolder(Join(m_serverRoot, "pub"));
    StartServer();
    ASSERT_TRUE(m_uploader.Connect(Address()));
    ASSERT_TRUE(m_uploader.Upload(m_local, "/pub/tours/demo"));
    EXPECT_EQ(ServerTree("pub\\tours\\demo"), SentTree());
    const std::string log = m_server->Log();
    EXPECT_EQ(log.find("MKD /pub\n"), std::string::npos);
    EXPECT_NE(log.find("MKD /pub/tours\n"), std::string::npos);
    EXPECT_NE(log.find("MKD /pub/tours/demo\n"), std::string::npos);
    EXPECT_EQ(m_uploader.RemoteFolder(), "/pub/tours");

    // Again into the same folder: everything exists, nothing is created, the files replaced.
    Write(Join(m_local, "index.html"), "<html>2</html>");
    ASSERT_TRUE(m_uploader.Upload(m_local, "/pub/tours/demo"));
    EXPECT_EQ(ServerTree("pub\\tours\\demo")["index.html"], "<html>2</html>");
    const std::string again = m_server->Log().substr(log.size());
    EXPECT_EQ(again.find("MKD"), std::string::npos) << again;
}

TEST_F(FtpUploader, ARelativeRemoteFolderIsBelowTheLoginFolder) {
    StartServer();
    ASSERT_TRUE(m_uploader.Connect(Address()));
    ASSERT_TRUE(m_uploader.Upload(m_local, "a\\b"));
    EXPECT_EQ(ServerTree("a\\b"), SentTree());
    EXPECT_EQ(m_uploader.RemoteFolder(), "/a");
}

// The bytes of a large file, none of them alike over a long stretch.
std::string LargeBytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7919 >> 5);
    return bytes;
}

std::size_t SizeOf(const std::string& nativePath) {
    struct stat st {};
    return ::stat(nativePath.c_str(), &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
}

// What a file of the server's tree holds against the two copies it may hold.
enum class Holds { Earlier, New, Either };

// Interruptions of an upload over the whole tree an earlier upload left on the server. Every
// final name must hold the earlier copy or the whole new one, never a cut file nor nothing;
// whatever stays of the interrupted upload (a cut temporary) is replaced by the next one.
enum class Act {
    None,               // the upload runs to its end
    CancelAtReport,     // the cancel comes with that report
    CancelWhenHolding,  // ... once the server holds that many bytes of Scene/a.jpg
    CancelAtLogLine,    // ... once the server's log holds the line
    KillWhenHolding,    // the process uploading is killed once the server holds that many bytes
};
struct InterruptionCase {
    const char* name = "";
    bvtest::FtpTestServer::Options server{};
    std::size_t sceneSize = 0;  // the new Scene/a.jpg's size
    Act act = Act::None;
    int report = 0;
    std::size_t holding = 0;
    const char* logLine = "";
    bool uploaded = true;
    int errorCode = 0;
    // Files holding their new copy afterwards (the rest hold the earlier one), and Scene/a.jpg's.
    std::set<std::string> renewed{};
    Holds scene = Holds::Earlier;
    bool cutTemporaryStays = false;
    long stallSeconds = 30;           // the client's limit without progress
    bool releaseAfterCancel = false;  // the server sends the replies it held once cancelled
};
class FtpUploaderInterruption : public FtpUploader,
                                public ::testing::WithParamInterface<InterruptionCase> {
protected:
    // The server holds the earlier tree; the local one holds the new copies.
    void SetUp() override {
        WriteEarlierTree();
        Write(Join(m_local, "Scene\\a.jpg"), m_scene = LargeBytes(GetParam().sceneSize));
    }
    std::size_t SceneBytesHeld() const {
        // Under its temporary, or under its own name, which holds no more than its few earlier
        // bytes while nothing new arrives there.
        const std::string scene = Native(Join(m_serverRoot, "Scene"));
        return std::max(SizeOf(scene + "/.a.jpg.bv-part"), SizeOf(scene + "/a.jpg"));
    }
    bool WaitUntilHolding(std::size_t bytes) const {
        for (int look = 0; look < 6000; ++look) {
            if (SceneBytesHeld() >= bytes) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // The uploader run in a child, killed once the server holds that many bytes.
    void UploadAndKill(std::size_t bytes) {
        const pid_t child = ::fork();
        if (child == 0) {
            CFtpUploader uploader(platform::ftp::MakeCurlClient, m_out);
            ::_exit(uploader.Connect(Address()) && uploader.Upload(m_local, "/") ? 0 : 3);
        }
        ASSERT_GT(child, 0);
        const bool holding = WaitUntilHolding(bytes);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(holding) << "the file never arrived";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the upload ended before the kill";
    }
    // The final names only: what stays of a temporary is checked apart.
    static std::map<std::string, std::string> FinalNames(std::map<std::string, std::string> tree) {
        std::erase_if(tree, [](const auto& file) { return file.first.ends_with(".bv-part"); });
        return tree;
    }
    std::string m_scene;
};
TEST_P(FtpUploaderInterruption, LeavesEveryFileWholeUnderItsName) {
    const InterruptionCase& c = GetParam();
    StartServer(c.server);
    m_uploader.SetTimeouts(30, c.stallSeconds);
    bool uploaded = false;
    if (c.act == Act::KillWhenHolding) {
        UploadAndKill(c.holding);
        if (HasFatalFailure()) return;
    } else {
        m_sink.cancelAfter = c.act == Act::CancelAtReport ? c.report : 0;
        ASSERT_TRUE(m_uploader.Connect(Address()));
        std::thread job([&] { uploaded = m_uploader.Upload(m_local, "/"); });
        bool reached = true;
        if (c.act == Act::CancelWhenHolding) reached = WaitUntilHolding(c.holding);
        if (c.act == Act::CancelAtLogLine) reached = m_server->WaitForLogLine(c.logLine);
        if (c.act == Act::CancelWhenHolding || c.act == Act::CancelAtLogLine) {
            m_sink.SetCancel(true);
        }
        if (c.releaseAfterCancel) m_server->Release();
        job.join();
        ASSERT_TRUE(reached) << "the upload never came so far\n" << m_server->Log();
        EXPECT_EQ(uploaded, c.uploaded);
        EXPECT_EQ(m_uploader.GetErrorCode(), c.errorCode);
    }

    std::map<std::string, std::string> expected;
    for (const auto& [name, bytes] : SentTree()) {
        expected[name] = c.renewed.contains(name) ? bytes : "earlier " + name;
    }
    expected["Scene/a.jpg"] = c.scene == Holds::New ? m_scene : "earlier Scene/a.jpg";
    auto finals = FinalNames(ServerTree());
    if (c.scene == Holds::Either && finals["Scene/a.jpg"] == m_scene) {
        expected["Scene/a.jpg"] = m_scene;
    }
    EXPECT_EQ(finals.size(), expected.size());
    for (const auto& [name, bytes] : expected) {
        EXPECT_TRUE(finals[name] == bytes) << name << " holds " << finals[name].size() << " bytes";
    }
    // What the upload cut stays only as a temporary: a cancel takes it away unless the server
    // refuses, a failure or a kill leaves it.
    const auto tree = ServerTree();
    if (c.cutTemporaryStays) {
        EXPECT_EQ(tree.size(), finals.size() + 1) << m_server->Log();
        EXPECT_TRUE(tree.contains("Scene/.a.jpg.bv-part"));
    } else {
        EXPECT_EQ(tree, finals) << m_server->Log();
    }
    EXPECT_EQ(m_server->Log().find("DELE /Scene/a.jpg\n"), std::string::npos) << m_server->Log();

    // The next upload replaces whatever stayed: the tree is the local one, and nothing else.
    m_server.reset();
    StartServer();
    m_sink.SetCancel(false);
    m_sink.cancelAfter = 0;
    CFtpUploader next(platform::ftp::MakeCurlClient, m_out);
    next.SetProgressSink(&m_sink);
    ASSERT_TRUE(next.Connect(Address()));
    ASSERT_TRUE(next.Upload(m_local, "/"));
    auto sent = SentTree();
    sent["Scene/a.jpg"] = m_scene;
    EXPECT_TRUE(ServerTree() == sent);
    EXPECT_EQ(m_out.str(), "");
}
// Scene/a.jpg is the second file, the first entry of its folder.
const std::set<std::string> kFirstSent{".htaccess"};
INSTANTIATE_TEST_SUITE_P(
    Points, FtpUploaderInterruption,
    ::testing::Values(InterruptionCase{.name = "cancel_at_the_first_entry_of_the_root",
                                       .sceneSize = 5,
                                       .act = Act::CancelAtReport,
                                       .report = 1},
                      InterruptionCase{.name = "cancel_at_the_first_entry_of_a_folder",
                                       .sceneSize = 5,
                                       .act = Act::CancelAtReport,
                                       .report = 2,
                                       .renewed = kFirstSent},
                      // More than the connection's buffers hold, read slowly: still moving at the
                      // cancel, it is finished and renamed, and the walk stops after it.
                      InterruptionCase{.name = "cancel_while_a_large_file_moves",
                                       .server = {.mode = "throttled"},
                                       .sceneSize = std::size_t{32} << 20,
                                       .act = Act::CancelWhenHolding,
                                       .holding = std::size_t{1} << 20,
                                       .renewed = kFirstSent,
                                       .scene = Holds::New},
                      // Less than the buffers hold, so handed to the socket at once, but read by
                      // the server for four seconds: moving all that time.
                      InterruptionCase{.name = "cancel_while_a_small_file_moves_slowly",
                                       .server = {.rate = 64 << 10},
                                       .sceneSize = 256 << 10,
                                       .act = Act::CancelWhenHolding,
                                       .holding = 64 << 10,
                                       .renewed = kFirstSent,
                                       .scene = Holds::New},
                      InterruptionCase{.name = "cancel_during_a_stall",
                                       .server = {.stopAfter = 64 << 10},
                                       .sceneSize = std::size_t{32} << 20,
                                       .act = Act::CancelAtLogLine,
                                       .logLine = "STOPPED",
                                       .renewed = kFirstSent},
                      // The cut temporary cannot be deleted: it stays beside the earlier copy, and
                      // the upload still ends as a cancel.
                      InterruptionCase{.name = "cancel_during_a_stall_the_deletion_refused",
                                       .server = {.mode = "deny-dele", .stopAfter = 64 << 10},
                                       .sceneSize = std::size_t{32} << 20,
                                       .act = Act::CancelAtLogLine,
                                       .logLine = "STOPPED",
                                       .renewed = kFirstSent,
                                       .cutTemporaryStays = true},
                      InterruptionCase{.name = "data_connection_dropped",
                                       .server = {.dropAfter = 64 << 10},
                                       .sceneSize = 1 << 20,
                                       .act = Act::None,
                                       .uploaded = false,
                                       .errorCode = 3,
                                       .renewed = kFirstSent,
                                       .cutTemporaryStays = true},
                      InterruptionCase{.name = "server_stops_reading",
                                       .server = {.stopAfter = 64 << 10},
                                       .sceneSize = std::size_t{32} << 20,
                                       .act = Act::None,
                                       .uploaded = false,
                                       .errorCode = 3,
                                       .renewed = kFirstSent,
                                       .cutTemporaryStays = true,
                                       .stallSeconds = 2},
                      InterruptionCase{.name = "killed",
                                       .server = {.rate = 256 << 10},
                                       .sceneSize = 1 << 20,
                                       .act = Act::KillWhenHolding,
                                       .holding = 512 << 10,
                                       .renewed = kFirstSent,
                                       .cutTemporaryStays = true},
                      // Every byte sent, the server's word on them not yet: the file may end
                      // up renewed or not, but whole or as it was, whether the word comes after
                      // the cancel or never.
                      InterruptionCase{.name = "cancel_while_the_server_holds_its_confirmation",
                                       .server = {.holdConfirm = 64 << 10},
                                       .sceneSize = 256 << 10,
                                       .act = Act::CancelAtLogLine,
                                       .logLine = "HELD 262144",
                                       .renewed = kFirstSent,
                                       .scene = Holds::Either},
                      InterruptionCase{.name = "cancel_before_the_server_confirms",
                                       .server = {.holdConfirm = 64 << 10},
                                       .sceneSize = 256 << 10,
                                       .act = Act::CancelAtLogLine,
                                       .logLine = "HELD 262144",
                                       .renewed = kFirstSent,
                                       .scene = Holds::Either,
                                       .releaseAfterCancel = true}),
    [](const auto& info) { return std::string(info.param.name); });

// True when the log holds the lines in this order, others between them.
bool InOrder(const std::string& log, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    for (const std::string& line : lines) {
        at = ("\n" + log).find("\n" + line + "\n", at);
        if (at == std::string::npos) return false;
        at += line.size() + 1;
    }
    return true;
}

// Servers that will not take a temporary or rename it as asked: the upload over the earlier
// tree still ends with the local tree, byte for byte, and no temporary left.
struct RenameCase {
    const char* name;
    const char* mode;
    std::vector<std::string> sequence;  // in the server's log, in this order
    std::size_t renames;                // RNFR commands in the log
};
class FtpUploaderRename : public FtpUploader, public ::testing::WithParamInterface<RenameCase> {};
TEST_P(FtpUploaderRename, EndsWithTheTreeWholeAndNoTemporary) {
    WriteEarlierTree();
    StartServer({.mode = GetParam().mode});
    ASSERT_TRUE(m_uploader.Connect(Address()));
    ASSERT_TRUE(m_uploader.Upload(m_local, "/"));
    EXPECT_EQ(m_uploader.GetErrorCode(), 0);
    EXPECT_EQ(ServerTree(), SentTree());
    const std::string log = m_server->Log();
    EXPECT_TRUE(InOrder(log, GetParam().sequence)) << log;
    std::size_t renames = 0;
    for (std::size_t at = 0; (at = log.find("\nRNFR ", at)) != std::string::npos; ++at) ++renames;
    EXPECT_EQ(renames, GetParam().renames) << log;
    EXPECT_EQ(log.find("USER "), log.rfind("USER ")) << log;
}
INSTANTIATE_TEST_SUITE_P(
    Servers, FtpUploaderRename,
    ::testing::Values(
        RenameCase{"renames_over_the_earlier_copy",
                   "normal",
                   {"STOR /..htaccess.bv-part", "RNFR /..htaccess.bv-part", "RNTO /.htaccess",
                    "STOR /.index.html.bv-part"},
                   4},
        RenameCase{"deletes_the_earlier_copy_where_the_server_does_not_rename_over_it",
                   "rnto-no-replace",
                   {"RNFR /..htaccess.bv-part", "RNTO /.htaccess", "DELE /.htaccess",
                    "RNFR /..htaccess.bv-part", "RNTO /.htaccess", "STOR /Scene/.a.jpg.bv-part"},
                   8},
        // After the first refusal every file goes up under its own name; the temporary goes.
        RenameCase{
            "stores_under_the_names_where_the_server_does_not_rename",
            "deny-rename",
            {"STOR /..htaccess.bv-part", "RNFR /..htaccess.bv-part", "DELE /..htaccess.bv-part",
             "STOR /.htaccess", "STOR /Scene/a.jpg", "STOR /index.html"},
            1}),
    [](const auto& info) { return std::string(info.param.name); });

// A file whose temporary would be another file of its folder, or too long a name, goes up under
// its own name; the tree still arrives whole.
TEST_F(FtpUploader, AFileWithoutATemporaryGoesUpUnderItsOwnName) {
    const std::string local = Join(m_root.GetPath(), "names");
    const std::string longName = std::string(246, 'n') + ".jpg";
    Write(Join(local, "a.txt"), "a");
    Write(Join(local, ".a.txt.bv-part"), "a file of the tour");
    Write(Join(local, longName), "long");
    StartServer();
    ASSERT_TRUE(m_uploader.Connect(Address()));
    ASSERT_TRUE(m_uploader.Upload(local, "/"));
    EXPECT_EQ(ServerTree(), Tree(local));
    const std::string log = m_server->Log();
    EXPECT_TRUE(InOrder(log, {"STOR /..a.txt.bv-part.bv-part", "STOR /a.txt", "STOR /" + longName}))
        << log;
    EXPECT_EQ(log.find("RNTO /a.txt\n"), std::string::npos) << log;
}

// The same against a second real server: an upload, a republish over it and a republish
// cancelled at the first entry of a folder, each read back from vsftpd's own tree.
TEST_F(FtpUploader, AgainstVsftpdEveryUploadLeavesTheFilesWhole) {
    if (bvtest::Vsftpd::Program().empty()) {
        GTEST_SKIP() << "no vsftpd on this machine (scripts/setup does not install it)";
    }
    if (::geteuid() != 0) GTEST_SKIP() << "vsftpd starts only as root";
    if (bvtest::Vsftpd::AnonymousUser().empty()) GTEST_SKIP() << "vsftpd's user ftp is missing";
    bvtest::Vsftpd server(Native(m_root.GetPath()));
    const std::string address = "127.0.0.1:" + std::to_string(server.Port());
    const auto serverTree = [&server] {
        return Tree(platform::fs::FromNative(server.UploadFolder()));
    };
    // Every local file with bytes of that round.
    const auto renew = [this](const std::string& round) {
        std::map<std::string, std::string> tree;
        for (const auto& [name, bytes] : SentTree()) {
            std::string path = name;
            std::replace(path.begin(), path.end(), '/', '\\');
            Write(Join(m_local, path), tree[name] = round + " " + name);
        }
        return tree;
    };

    const auto first = renew("first");
    ASSERT_TRUE(m_uploader.Connect(address));
    ASSERT_TRUE(m_uploader.Upload(m_local, "/upload"));
    EXPECT_EQ(serverTree(), first);

    const auto second = renew("second");
    ASSERT_TRUE(m_uploader.Connect(address));
    ASSERT_TRUE(m_uploader.Upload(m_local, "/upload"));
    EXPECT_EQ(serverTree(), second);

    const auto third = renew("third");
    m_sink.cancelAfter = static_cast<int>(m_sink.reports.size()) + 2;
    ASSERT_TRUE(m_uploader.Connect(address));
    ASSERT_TRUE(m_uploader.Upload(m_local, "/upload"));
    auto expected = second;
    expected[".htaccess"] = third.at(".htaccess");
    EXPECT_EQ(serverTree(), expected);
    EXPECT_EQ(m_uploader.GetErrorCode(), 0);
}

struct FailureCase {
    const char* name;
    const char* mode;
    int errorCode;
    const char* out;
    std::map<std::string, std::string> arrived;
    bool withoutSkin = false;  // index.html follows Scene
};
class FtpUploaderFailure : public FtpUploader, public ::testing::WithParamInterface<FailureCase> {};
TEST_P(FtpUploaderFailure, EndsTheUploadWithItsCode) {
    if (GetParam().withoutSkin) platform::fs::RemoveTree(Join(m_local, "Skin"));
    StartServer({"", "", GetParam().mode});
    ASSERT_TRUE(m_uploader.Connect(Address()));
    EXPECT_FALSE(m_uploader.Upload(m_local, "/"));
    EXPECT_EQ(m_uploader.GetErrorCode(), GetParam().errorCode);
    EXPECT_EQ(m_out.str(), GetParam().out);
    EXPECT_EQ(ServerTree(), GetParam().arrived);
}
INSTANTIATE_TEST_SUITE_P(Server, FtpUploaderFailure,
                         ::testing::Values(
                             // The first file goes into the root; the Scene folder cannot be made.
                             FailureCase{
                                 "mkd_denied", "deny-mkd", 1, "550\n", {{".htaccess", "deny"}}},
                             FailureCase{"stor_denied", "deny-stor", 3, "", {}},
                             // The files sent before the server went stay there; what fails is the
                             // next file, or the next folder's creation, with no reply to write.
                             FailureCase{"server_exits_before_a_file",
                                         "exit-after-two",
                                         3,
                                         "",
                                         {{".htaccess", "deny"}, {"Scene/a.jpg", kBinary}},
                                         true},
                             FailureCase{"server_exits_before_a_folder",
                                         "exit-after-two",
                                         1,
                                         "0\n",
                                         {{".htaccess", "deny"}, {"Scene/a.jpg", kBinary}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FtpUploader, AServerThatNeverAnswersFailsTheConnection) {
    StartServer({"", "", "silent"});
    m_uploader.SetTimeouts(1, 1);
    EXPECT_FALSE(m_uploader.Connect(Address()));
    EXPECT_EQ(m_uploader.GetErrorCode(), 6);
}

TEST_F(FtpUploader, NamesWithLineBreaksNeverReachTheServer) {
    StartServer();
    ASSERT_TRUE(m_uploader.Connect(Address()));
    EXPECT_FALSE(m_uploader.Upload(m_local, "/pub\r\nDELE index.html"));
    EXPECT_EQ(m_uploader.GetErrorCode(), 1);
    EXPECT_EQ(m_server->Log().find("DELE"), std::string::npos);

    CTempFolder other{platform::fs::MakeTempFolder("ftpnl")};
    Write(Join(other.GetPath(), "a\nDELE x"), "x");
    EXPECT_FALSE(m_uploader.Upload(other.GetPath(), "/"));
    EXPECT_EQ(m_uploader.GetErrorCode(), 3);
    EXPECT_EQ(m_server->Log().find("DELE"), std::string::npos);

    CTempFolder folder{platform::fs::MakeTempFolder("ftpnl")};
    Write(Join(folder.GetPath(), "b\rDELE y\\c.txt"), "c");
    EXPECT_FALSE(m_uploader.Upload(folder.GetPath(), "/"));
    EXPECT_EQ(m_uploader.GetErrorCode(), 1);
    EXPECT_EQ(m_server->Log().find("DELE"), std::string::npos);
    EXPECT_EQ(ServerTree(), (std::map<std::string, std::string>{}));
}

TEST_F(FtpUploader, AnUnreadableLocalFolderFailsTheWalk) {
    StartServer();
    ASSERT_TRUE(m_uploader.Connect(Address()));
    EXPECT_FALSE(m_uploader.Upload(Join(m_root.GetPath(), "missing"), "/"));
    EXPECT_TRUE(m_sink.reports.empty());
}

TEST_F(FtpUploader, TheProbeAndTheExistenceTests) {
    StartServer();
    EXPECT_FALSE(m_uploader.ProbeUpload(Join(m_local, "index.html")));
    ASSERT_TRUE(m_uploader.Connect(Address()));
    EXPECT_FALSE(m_uploader.RemoteFileExists("1.dat"));
    EXPECT_TRUE(m_uploader.ProbeUpload(Join(m_local, "index.html")));
    EXPECT_TRUE(m_uploader.RemoteFileExists("1.dat"));
    EXPECT_TRUE(m_uploader.RemoteFolderExists("/"));
    EXPECT_FALSE(m_uploader.RemoteFolderExists("nowhere"));
    EXPECT_EQ(ServerTree(), (std::map<std::string, std::string>{{"1.dat", "<html></html>"}}));
}

TEST_F(FtpUploader, ThroughAProxyTheTreeArrivesOverATunnelWithPassiveData) {
    StartServer();
    bvtest::TinyProxy proxy(Native(m_root.GetPath()));
    m_uploader.SetProxy("127.0.0.1:" + std::to_string(proxy.Port()));
    ASSERT_TRUE(m_uploader.Connect(Address()));
    ASSERT_TRUE(m_uploader.Upload(m_local, "/"));
    EXPECT_EQ(ServerTree(), SentTree());
    EXPECT_NE(proxy.Log().find("CONNECT 127.0.0.1:" + std::to_string(m_server->Port())),
              std::string::npos)
        << proxy.Log();
    const std::string log = m_server->Log();
    EXPECT_TRUE(log.find("EPSV") != std::string::npos || log.find("PASV") != std::string::npos);
}

// Without a proxy of its own, the environment's proxy variables change nothing.
TEST_F(FtpUploader, TheEnvironmentsProxyIsNotUsed) {
    StartServer();
    setenv("ftp_proxy", "http://127.0.0.1:1", 1);
    setenv("all_proxy", "http://127.0.0.1:1", 1);
    const bool connected = m_uploader.Connect(Address());
    unsetenv("ftp_proxy");
    unsetenv("all_proxy");
    EXPECT_TRUE(connected);
}

// Entries of a local folder that are not a plain name or not a regular file or folder: refused
// (a name read as a path on either side) or passed over (links, FIFOs) before anything of them
// is read or sent. The local folder sits two levels down so that "..\\..\\s.txt" has a file to
// reach; nothing outside it may arrive, and nothing may land beside the remote folder.
enum class Entry { File, FolderPair, Fifo, LinkToFile, LinkToFolder };
struct LocalEntryCase {
    const char* name;
    Entry kind;
    std::string entry;
    bool uploaded;
    int errorCode;
    const char* out;
    std::map<std::string, std::string> arrived;
};
class FtpUploaderLocalEntry : public FtpUploader,
                              public ::testing::WithParamInterface<LocalEntryCase> {};
TEST_P(FtpUploaderLocalEntry, ReadsNothingOutsideTheFolderAndStoresNothingOutsideTheRemoteOne) {
    const LocalEntryCase& c = GetParam();
    const std::string local = Join(m_root.GetPath(), "deep\\er\\tour");
    const std::string outside = Join(m_root.GetPath(), "outside");
    Write(Join(local, "a.txt"), "a");
    Write(Join(m_root.GetPath(), "deep\\s.txt"), "outside");
    Write(Join(outside, "secret.txt"), "outside");
    const std::string at = Native(local) + "/" + c.entry;
    switch (c.kind) {
        case Entry::File:
            WriteNamed(local, c.entry, "named");
            break;
        case Entry::FolderPair:
            // "x" and "x\\..": read as a path, the second is the local folder again.
            Write(Join(local, "x\\in.txt"), "x");
            MakeNamedFolder(local, c.entry);
            WriteNamed(local, c.entry + "/in.txt", "named");
            break;
        case Entry::Fifo:
            ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
            break;
        case Entry::LinkToFile:
            ASSERT_EQ(::symlink(Native(Join(outside, "secret.txt")).c_str(), at.c_str()), 0);
            break;
        case Entry::LinkToFolder:
            ASSERT_EQ(::symlink(Native(outside).c_str(), at.c_str()), 0);
            break;
    }
    StartServer();
    ASSERT_TRUE(m_uploader.Connect(Address()));
    EXPECT_EQ(m_uploader.Upload(local, "/in"), c.uploaded);
    EXPECT_EQ(m_uploader.GetErrorCode(), c.errorCode);
    EXPECT_EQ(m_out.str(), c.out);
    EXPECT_EQ(ServerTree(), c.arrived);
}
INSTANTIATE_TEST_SUITE_P(
    Entries, FtpUploaderLocalEntry,
    ::testing::Values(
        LocalEntryCase{"parents_in_a_file_name", Entry::File, "..\\..\\s.txt", false, 3, "", {}},
        LocalEntryCase{
            "separator_in_a_file_name", Entry::File, "a\\b.txt", false, 3, "", {{"in/a.txt", "a"}}},
        LocalEntryCase{"folder_naming_its_parent",
                       Entry::FolderPair,
                       "x\\..",
                       false,
                       1,
                       "0\n",
                       {{"in/a.txt", "a"}, {"in/x/in.txt", "x"}}},
        LocalEntryCase{"fifo", Entry::Fifo, "f", true, 0, "", {{"in/a.txt", "a"}}},
        LocalEntryCase{
            "link_to_a_file_outside", Entry::LinkToFile, "l", true, 0, "", {{"in/a.txt", "a"}}},
        LocalEntryCase{"link_to_a_folder_outside",
                       Entry::LinkToFolder,
                       "d",
                       true,
                       0,
                       "",
                       {{"in/a.txt", "a"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// In active mode the data connection is taken only from the address the control connection
// talks to: a server (or anyone) connecting from elsewhere gets the connection closed unread.
struct DataPeerCase {
    const char* name;
    const char* mode;
    bool uploaded;
    int errorCode;
    const char* received;  // the server's DATA line
};
class FtpUploaderDataPeer : public FtpUploader,
                            public ::testing::WithParamInterface<DataPeerCase> {};
TEST_P(FtpUploaderDataPeer, TakesTheDataConnectionFromTheServerOnly) {
    const std::string local = Join(m_root.GetPath(), "one");
    Write(Join(local, "a.txt"), "12345");
    StartServer({"", "", GetParam().mode});
    ASSERT_TRUE(m_uploader.Connect(Address()));
    EXPECT_EQ(m_uploader.Upload(local, "/"), GetParam().uploaded);
    EXPECT_EQ(m_uploader.GetErrorCode(), GetParam().errorCode);
    EXPECT_TRUE(m_server->WaitForLogLine(GetParam().received)) << m_server->Log();
    EXPECT_NE(m_server->Log().find("EPRT |1|127.0.0.1|"), std::string::npos) << m_server->Log();
    EXPECT_EQ(m_out.str(), "");
}
INSTANTIATE_TEST_SUITE_P(
    Peers, FtpUploaderDataPeer,
    ::testing::Values(DataPeerCase{"from_the_server", "local-data", true, 0, "DATA 5"},
                      DataPeerCase{"from_another_address", "foreign-data", false, 3, "DATA 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// A server that stops answering holds the operation in hand no longer than the cancel: with
// the client's own limits at 30 s, the cancel ends a connection that gets no greeting, and a
// file whose data the server stopped reading ends the upload as done, the cut temporary deleted
// and the file's own name never touched.
struct HangCase {
    const char* name;
    const char* mode;
    const char* reached;  // the server's log line once it hangs
    bool connected;
    const char* removal;  // the command that takes the cut temporary away; "" for none
};
class FtpUploaderHang : public FtpUploader, public ::testing::WithParamInterface<HangCase> {};
TEST_P(FtpUploaderHang, TheCancelEndsTheWaitAtOnce) {
    const std::string local = Join(m_root.GetPath(), "big");
    // More than the connection's buffers take, so that the transfer itself stalls.
    Write(Join(local, "big.bin"), std::string(std::size_t{32} << 20, 'x'));
    StartServer({"", "", GetParam().mode});
    m_uploader.SetTimeouts(30, 30);
    bool connected = false;
    bool uploaded = false;
    std::thread job([&] {
        connected = m_uploader.Connect(Address());
        if (connected) uploaded = m_uploader.Upload(local, "/");
    });
    EXPECT_TRUE(m_server->WaitForLogLine(GetParam().reached)) << m_server->Log();
    const auto cancelled = std::chrono::steady_clock::now();
    m_sink.SetCancel(true);
    job.join();
    // A cancel waits up to 2 s for data that still moves before it cuts a stalled transfer;
    // the bound leaves a loaded machine room and is still a third of the client's limit.
    EXPECT_LT(std::chrono::steady_clock::now() - cancelled, std::chrono::seconds(10));
    EXPECT_EQ(connected, GetParam().connected);
    EXPECT_EQ(uploaded, GetParam().connected);
    if (connected) {
        EXPECT_EQ(m_uploader.GetErrorCode(), 0);
    }
    EXPECT_EQ(m_out.str(), "");
    const std::string log = m_server->Log();
    if (*GetParam().removal != '\0') {
        EXPECT_NE(log.find(std::string(GetParam().removal) + "\n"), std::string::npos) << log;
    } else {
        EXPECT_EQ(log.find("DELE"), std::string::npos) << log;
    }
    EXPECT_EQ(log.find("DELE /big.bin"), std::string::npos) << log;
}
INSTANTIATE_TEST_SUITE_P(Servers, FtpUploaderHang,
                         ::testing::Values(HangCase{"no_greeting", "silent", "ACCEPTED", false, ""},
                                           HangCase{"stalled_transfer", "stall-data", "STALLED",
                                                    true, "DELE /.big.bin.bv-part"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The number written for a failed folder creation is the reply to that creation's refused
// command, 0 when none belongs to it; never the reply to something before it.
struct FolderReplyCase {
    const char* name;
    const char* mode;
    std::string remote;
    bool refusedFolder;  // the local folder holds a folder "x\\.." after its file
    const char* out;
};
class FtpUploaderFolderReply : public FtpUploader,
                               public ::testing::WithParamInterface<FolderReplyCase> {};
TEST_P(FtpUploaderFolderReply, WritesTheReplyOfTheRefusedCreation) {
    const std::string local = Join(m_root.GetPath(), "reply");
    Write(Join(local, "a.txt"), "a");
    if (GetParam().refusedFolder) MakeNamedFolder(local, "x\\..");
    StartServer({"", "", GetParam().mode});
    m_uploader.SetTimeouts(30, 1);
    ASSERT_TRUE(m_uploader.Connect(Address()));
    EXPECT_FALSE(m_uploader.Upload(local, GetParam().remote));
    EXPECT_EQ(m_uploader.GetErrorCode(), 1);
    EXPECT_EQ(m_out.str(), GetParam().out);
}
INSTANTIATE_TEST_SUITE_P(
    Replies, FtpUploaderFolderReply,
    ::testing::Values(
        FolderReplyCase{"refused_mkd", "deny-mkd", "/pub", false, "550\n"},
        FolderReplyCase{"refused_change_to_the_root", "deny-cwd", "/pub", false, "550\n"},
        FolderReplyCase{"unanswered_mkd", "mute-mkd", "/pub", false, "0\n"},
        FolderReplyCase{"line_break_in_the_remote_folder", "normal", "/pub\r\nx", false, "0\n"},
        // After the file's 226.
        FolderReplyCase{"refused_local_folder_name", "normal", "/", true, "0\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
