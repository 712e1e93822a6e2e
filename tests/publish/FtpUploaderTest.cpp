#include "publish/CFtpUploader.h"

#include "core/FileHelpers.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/ftp/PutRules.h"
#include "publish/CProgressSink.h"
#include "tests/support/FtpTestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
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
// Records the file reports and cancels after a given number of them; counts the times the
// cancel was asked once it came, so that a test can wait until the upload has seen it.
class RecordingSink : public CProgressSink {
public:
    void Report(int kind, const std::string& name) override {
        reports.push_back(std::to_string(kind) + " " + name);
        if (static_cast<int>(reports.size()) == cancelAfter) SetCancel(true);
    }
    bool IsCancelled() const override {
        const bool cancelled = CProgressSink::IsCancelled();
        if (cancelled) ++m_askedSinceCancel;
        return cancelled;
    }
    int AskedSinceCancel() const { return m_askedSinceCancel.load(); }
    bool WaitUntilAskedSinceCancel(int times) const {
        for (int look = 0; look < 6000; ++look) {
            if (AskedSinceCancel() >= times) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    std::vector<std::string> reports;
    int cancelAfter = 0;

private:
    mutable std::atomic<int> m_askedSinceCancel{0};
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

// The put rules, every row with the replies of its class, each expectation read off the rules
// a put follows (FtpClient.h), not off the table that holds them.
TEST(FtpPutRules, EachReplyAndNameStateLeadsWhereTheRulesSay) {
    using platform::ftp::NameState;
    using platform::ftp::NextPutAction;
    using platform::ftp::PutAction;
    using platform::ftp::PutState;
    using enum platform::ftp::PutStep;
    constexpr NameState P = NameState::Present, A = NameState::Absent, K = NameState::Unknown;
    struct Row {
        PutState state;
        PutAction expected;
    };
    const auto at = [](platform::ftp::PutStep step, int reply,
                       NameState temporary = NameState::Unasked,
                       NameState finalName = NameState::Unasked, bool triesLeft = false) {
        return PutState{step, reply, temporary, finalName, triesLeft};
    };
    const Row rows[] = {
        // The temporary's STOR, its RNFR and its RNTO passing: in place.
        {at(Transfer, 226), PutAction::Next},
        {at(RenameFrom, 350), PutAction::Next},
        {at(RenameTo, 250), PutAction::Done},
        // A name refused before any data: this file under its final name; anything else, or a
        // cut transfer (no reply, 426) or a refusal after the data, fails it.
        {at(StoreAtOnce, 550), PutAction::StoreUnderOwnName},
        {at(StoreAtOnce, 553), PutAction::StoreUnderOwnName},
        {at(StoreAtOnce, 450), PutAction::Fail},
        {at(StoreAtOnce, 452), PutAction::Fail},
        {at(StoreAtOnce, 552), PutAction::Fail},
        {at(StoreAtOnce, 502), PutAction::Fail},
        {at(StoreAtOnce, 0), PutAction::Fail},
        {at(Transfer, 550), PutAction::Fail},
        {at(Transfer, 553), PutAction::Fail},
        {at(Transfer, 426), PutAction::Fail},
        {at(Transfer, 0), PutAction::Fail},
        // RNFR 550: the temporary asked for; gone or unknown, the file fails; there, a server
        // that cannot rename, as 502 and 504 are; any other refusal fails, temporary removed.
        {at(RenameFrom, 550), PutAction::AskTemporary},
        {at(RenameFrom, 550, A), PutAction::Fail},
        {at(RenameFrom, 550, K), PutAction::Fail},
        {at(RenameFrom, 550, P), PutAction::CannotRename},
        {at(RenameFrom, 502), PutAction::CannotRename},
        {at(RenameFrom, 504), PutAction::CannotRename},
        {at(RenameFrom, 502, K), PutAction::CannotRename},
        {at(RenameFrom, 450), PutAction::FailRemovingTemporary},
        {at(RenameFrom, 553), PutAction::FailRemovingTemporary},
        {at(RenameFrom, 500), PutAction::FailRemovingTemporary},
        {at(RenameFrom, 0), PutAction::FailRemovingTemporary},
        {at(RenameFrom, 250), PutAction::FailRemovingTemporary},
        // RNTO 550/553: the temporary, then the final name asked for.
        {at(RenameTo, 550), PutAction::AskTemporary},
        {at(RenameTo, 553), PutAction::AskTemporary},
        {at(RenameTo, 550, A), PutAction::Fail},
        {at(RenameTo, 553, K), PutAction::Fail},
        {at(RenameTo, 550, A, P), PutAction::Fail},
        {at(RenameTo, 553, P), PutAction::AskFinal},
        {at(RenameTo, 550, P, P), PutAction::SetAside},
        {at(RenameTo, 553, P, P), PutAction::SetAside},
        {at(RenameTo, 550, P, A), PutAction::CannotRename},
        {at(RenameTo, 553, P, A), PutAction::CannotRename},
        {at(RenameTo, 550, P, K), PutAction::FailRemovingTemporary},
        {at(RenameTo, 553, P, K), PutAction::FailRemovingTemporary},
        {at(RenameTo, 502), PutAction::CannotRename},
        {at(RenameTo, 504), PutAction::CannotRename},
        {at(RenameTo, 450), PutAction::FailRemovingTemporary},
        {at(RenameTo, 451, P, A), PutAction::FailRemovingTemporary},
        {at(RenameTo, 552), PutAction::FailRemovingTemporary},
        {at(RenameTo, 0), PutAction::FailRemovingTemporary},
        {at(RenameTo, 350), PutAction::FailRemovingTemporary},
        // Setting the earlier copy aside refused at either command: fails, temporary removed.
        {at(SetAside, 250, P, P), PutAction::Next},
        {at(SetAside, 550, P, P), PutAction::FailRemovingTemporary},
        {at(SetAside, 450, P, P, true), PutAction::FailRemovingTemporary},
        {at(SetAside, 0, P, P), PutAction::FailRemovingTemporary},
        // The rename into place: done (the aside copy deleted), tried again on a passing
        // refusal while tries are left, else renamed back.
        {at(RenameIn, 250, P, P), PutAction::DoneRemovingAside},
        {at(RenameIn, 450, P, P, true), PutAction::TryAgain},
        {at(RenameIn, 421, P, P, true), PutAction::TryAgain},
        {at(RenameIn, 450, P, P, false), PutAction::RenameBack},
        {at(RenameIn, 553, P, P, true), PutAction::RenameBack},
        {at(RenameIn, 550, P, P, true), PutAction::RenameBack},
        {at(RenameIn, 0, P, P, true), PutAction::RenameBack},
        // The rename back: the earlier copy in place, the file fails; tried again as above;
        // refused for good, the final name is empty.
        {at(RenameBack, 250, P, P), PutAction::FailRemovingTemporary},
        {at(RenameBack, 450, P, P, true), PutAction::TryAgain},
        {at(RenameBack, 450, P, P, false), PutAction::FillByRename},
        {at(RenameBack, 553, P, P, true), PutAction::FillByRename},
        {at(RenameBack, 0, P, P, true), PutAction::FillByRename},
        // The final name empty: the temporary renamed in, else a store under the name; the
        // aside copy goes only once one is confirmed; refused every way, both copies kept.
        {at(FillByRename, 250, P, P), PutAction::DoneRemovingAside},
        {at(FillByRename, 553, P, P), PutAction::FillByStore},
        {at(FillByRename, 450, P, P, true), PutAction::FillByStore},
        {at(FillByStore, 226, P, P), PutAction::DoneRemovingBoth},
        {at(FillByStore, 553, P, P), PutAction::FailKeepingBoth},
        {at(FillByStore, 452, P, P, true), PutAction::FailKeepingBoth},
        {at(FillByStore, 0, P, P), PutAction::FailKeepingBoth},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(NextPutAction(row.state), row.expected)
            << "step " << static_cast<int>(row.state.step) << ", reply " << row.state.reply
            << ", temporary " << static_cast<int>(row.state.temporary) << ", final name "
            << static_cast<int>(row.state.finalName) << ", tries left " << row.state.triesLeft;
    }
}

// A name is there when SIZE or MDTM answers, not there on 550 to both (or 550 and "not
// implemented"), and not known on anything else.
TEST(FtpPutRules, ANameIsAbsentOnlyWhenTheServerSaysSo) {
    using platform::ftp::NameState;
    using platform::ftp::NameStateOf;
    const struct {
        int size;
        int mdtm;
        NameState expected;
    } rows[] = {
        {213, 0, NameState::Present},   {550, 213, NameState::Present},
        {502, 213, NameState::Present}, {450, 213, NameState::Present},
        {550, 550, NameState::Absent},  {550, 502, NameState::Absent},
        {504, 550, NameState::Absent},  {550, 504, NameState::Absent},
        {450, 450, NameState::Unknown}, {550, 450, NameState::Unknown},
        {450, 550, NameState::Unknown}, {502, 502, NameState::Unknown},
        {502, 504, NameState::Unknown}, {500, 550, NameState::Unknown},
        {550, 501, NameState::Unknown}, {0, 0, NameState::Unknown},
        {550, 0, NameState::Unknown},   {421, 421, NameState::Unknown},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(NameStateOf(row.size, row.mdtm), row.expected)
            << "SIZE " << row.size << ", MDTM " << row.mdtm;
    }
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

// The log with each upload's token written "TOKEN", so that a case can name the temporaries
// and aside copies an upload of its own picked.
std::string WithoutTokens(const std::string& log) {
    static const std::regex token(R"(\.[0-9a-z]{8}\.bv-(part|old)\b)");
    return std::regex_replace(log, token, ".TOKEN.bv-$1");
}

// True for a temporary or an aside copy of any upload, by its path in the tree.
bool IsLeftover(const std::string& path) {
    return path.ends_with(".bv-part") || path.ends_with(".bv-old");
}

// The largest file of the native folder whose name begins with the prefix: what the server
// holds of a file under the temporary of any upload.
std::size_t LargestStartingWith(const std::string& nativeFolder, const std::string& prefix) {
    std::size_t largest = 0;
    for (const auto& entry : platform::fs::ListFolder(platform::fs::FromNative(nativeFolder))) {
        if (entry.name.starts_with(prefix)) {
            largest = std::max(largest, SizeOf(nativeFolder + "/" + entry.name));
        }
    }
    return largest;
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
    // The key of the server's hold the test releases once the client has asked the cancel
    // after it came (has taken its decision); "" for none.
    const char* releaseWord = "";
    // Lines the server's log holds afterwards (tokens written "TOKEN").
    std::vector<std::string> logged{};
    bool onlyTemporariesDeleted = false;  // every DELE of the log names a temporary
};
void PrintTo(const InterruptionCase& c, std::ostream* os) {
    *os << c.name << " {mode " << c.server.mode << ", scene " << c.sceneSize << " bytes, act "
        << static_cast<int>(c.act) << ", report " << c.report << ", holding " << c.holding
        << ", log line '" << c.logLine << "', uploaded " << c.uploaded << ", code " << c.errorCode
        << ", scene holds " << static_cast<int>(c.scene) << ", cut temporary stays "
        << c.cutTemporaryStays << ", release '" << c.releaseWord << "'}";
}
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
        return std::max(LargestStartingWith(scene, ".a.jpg."), SizeOf(scene + "/a.jpg"));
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
        std::erase_if(tree, [](const auto& file) { return IsLeftover(file.first); });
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
        if (*c.releaseWord != '\0') {
            const int asked = m_sink.AskedSinceCancel();
            reached = reached && m_sink.WaitUntilAskedSinceCancel(asked + 1);
            m_server->Release(c.releaseWord);
        }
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
        for (const auto& [name, bytes] : tree) {
            if (finals.contains(name)) continue;
            EXPECT_TRUE(name.starts_with("Scene/.a.jpg.") && name.ends_with(".bv-part")) << name;
        }
    } else {
        EXPECT_EQ(tree, finals) << m_server->Log();
    }
    const std::string log = WithoutTokens(m_server->Log());
    EXPECT_EQ(log.find("DELE /Scene/a.jpg\n"), std::string::npos) << log;
    for (const std::string& line : c.logged) {
        EXPECT_NE(("\n" + log).find("\n" + line + "\n"), std::string::npos) << line << "\n" << log;
    }
    if (c.onlyTemporariesDeleted) {
        for (std::size_t at = 0; (at = log.find("DELE ", at)) != std::string::npos; ++at) {
            const std::string line = log.substr(at, log.find('\n', at) - at);
            EXPECT_TRUE(line.ends_with(".TOKEN.bv-part")) << line;
        }
    }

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
                                       .releaseAfterCancel = true},
                      // The server confirmed the whole file and holds its answer to the rename
                      // while the cancel comes: given at once, the file is renamed into place;
                      // never given, the rename is given up and the temporary alone deleted.
                      InterruptionCase{.name = "cancel_while_the_server_holds_the_rename_given",
                                       .server = {.holdRename = "^/Scene/:rename"},
                                       .sceneSize = 256 << 10,
                                       .act = Act::CancelAtLogLine,
                                       .logLine = "HELD RNFR",
                                       .renewed = kFirstSent,
                                       .scene = Holds::New,
                                       .releaseWord = "rename",
                                       .logged = {"RNTO /Scene/a.jpg"},
                                       .onlyTemporariesDeleted = true},
                      InterruptionCase{.name = "cancel_while_the_server_holds_the_rename_never",
                                       .server = {.holdRename = "^/Scene/:rename"},
                                       .sceneSize = 256 << 10,
                                       .act = Act::CancelAtLogLine,
                                       .logLine = "HELD RNFR",
                                       .renewed = kFirstSent,
                                       .scene = Holds::Earlier,
                                       .logged = {"DELE /Scene/.a.jpg.TOKEN.bv-part"},
                                       .onlyTemporariesDeleted = true}),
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
    const std::string log = WithoutTokens(m_server->Log());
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
                   {"STOR /..htaccess.TOKEN.bv-part", "RNFR /..htaccess.TOKEN.bv-part",
                    "RNTO /.htaccess", "STOR /.index.html.TOKEN.bv-part"},
                   4},
        // The earlier copy renamed aside, the new one into place, the aside copy deleted.
        RenameCase{
            "renames_the_earlier_copy_aside_where_the_server_does_not_rename_over_it",
            "rnto-no-replace",
            {"RNFR /..htaccess.TOKEN.bv-part", "RNTO /.htaccess", "RNFR /.htaccess",
             "RNTO /..htaccess.TOKEN.bv-old", "RNFR /..htaccess.TOKEN.bv-part", "RNTO /.htaccess",
             "DELE /..htaccess.TOKEN.bv-old", "STOR /Scene/.a.jpg.TOKEN.bv-part"},
            12}),
    [](const auto& info) { return std::string(info.param.name); });

// What the upload of the endless listing may grow by: about 30 MiB in a plain build, about
// 90 MiB under AddressSanitizer, whose red zones and quarantine of freed blocks keep every
// listing buffer's earlier sizes resident; a listing without a bound grows until it fails.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kListingGrowthBoundKiB = 300 * 1024;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr long kListingGrowthBoundKiB = 300 * 1024;
#else
constexpr long kListingGrowthBoundKiB = 100 * 1024;
#endif
#else
constexpr long kListingGrowthBoundKiB = 100 * 1024;
#endif

// A server whose listings never end: each folder's listing is cut off at its bound, so that the
// uploading process stays small, its sweep skipped and told; the upload's result is its files'.
TEST_F(FtpUploader, AListingThatNeverEndsIsCutOffAndItsFolderNotSwept) {
    WriteEarlierTree();
    StartServer({.mode = "endless-mlsd"});
    // The child starts with the pages of this test program (several times larger under the
    // sanitizers): what it grows by from there is the upload's, which it hands back through a
    // pipe. ru_maxrss is in KiB.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        rusage start{};
        ::getrusage(RUSAGE_SELF, &start);
        CFtpUploader uploader(platform::ftp::MakeCurlClient, m_out);
        if (!uploader.Connect(Address()) || !uploader.Upload(m_local, "/")) ::_exit(3);
        const std::vector<std::string> unswept{"/Scene", "/Skin", "/"};
        if (uploader.UnsweptFolders() != unswept) ::_exit(4);
        rusage end{};
        ::getrusage(RUSAGE_SELF, &end);
        const long grown = end.ru_maxrss - start.ru_maxrss;
        ::_exit(::write(fds[1], &grown, sizeof grown) == sizeof grown ? 0 : 5);
    }
    ::close(fds[1]);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << WithoutTokens(m_server->Log());
    long grown = -1;
    EXPECT_EQ(::read(fds[0], &grown, sizeof grown), static_cast<ssize_t>(sizeof grown));
    ::close(fds[0]);
    EXPECT_GE(grown, 0);
    EXPECT_LT(grown, kListingGrowthBoundKiB);
    EXPECT_EQ(ServerTree(), SentTree());
    const std::string log = m_server->Log();
    EXPECT_TRUE(InOrder(log, {"MLSD /Scene", "MLSD /Skin", "MLSD /"})) << log;
    EXPECT_EQ(log.find("\nDELE "), std::string::npos) << log;
}

// A file whose temporary would be too long a name goes up under its own name. Once a folder's
// files are in place, what killed uploads left there goes: temporaries of any token or none and
// aside copies whose own name is there; never a file of the tour (whatever its name), another
// file of the server's, or an aside copy that may be the last copy of its file.
TEST_F(FtpUploader, SweepsWhatKilledUploadsLeftAndNothingElse) {
    const std::string local = Join(m_root.GetPath(), "names");
    const std::string longName = std::string(246, 'n') + ".jpg";
    Write(Join(local, "a.txt"), "a");
    Write(Join(local, ".a.txt.bv-part"), "a file of the tour");
    Write(Join(local, longName), "long");
    const std::map<std::string, std::string> kept{{".b.txt.0123abcd.bv-old", "last copy of b"},
                                                  {"other.txt", "the server's"},
                                                  {".x.bv-parts", "not of the form"}};
    for (const auto& [name, bytes] : kept) Write(Join(m_serverRoot, name), bytes);
    for (const char* leftover : {".a.txt.0123abcd.bv-part", ".gone.jpg.bv-part",
                                 ".a.txt.0123abcd.bv-old", ".n.jpg.zz.bv-part"}) {
        Write(Join(m_serverRoot, leftover), "left");
    }
    StartServer();
    ASSERT_TRUE(m_uploader.Connect(Address()));
    ASSERT_TRUE(m_uploader.Upload(local, "/"));
    auto expected = Tree(local);
    expected.insert(kept.begin(), kept.end());
    EXPECT_EQ(ServerTree(), expected);
    const std::string log = WithoutTokens(m_server->Log());
    EXPECT_TRUE(InOrder(log, {"STOR /..a.txt.bv-part.TOKEN.bv-part", "RNTO /.a.txt.bv-part",
                              "STOR /" + longName, "MLSD /"}))
        << log;
    EXPECT_EQ(log.find("RNTO /" + longName), std::string::npos) << log;
}

// The server's refusals, each over the earlier whole tree: each final name holds its earlier
// copy or its whole new one, the upload's result says which (a failure where any kept its
// earlier copy), no final name is ever deleted, nothing of the upload's own stays, and the next
// clean upload leaves the tree alone on the server.
struct RefusalCase {
    const char* name;
    bvtest::FtpTestServer::Options server;
    bool uploaded;
    std::set<std::string> renewed;         // files holding their new copy afterwards
    std::vector<std::string> sequence{};   // in the server's log, in this order (tokens "TOKEN")
    bool ownNames = false;                 // the upload turned to stores under the files' names
    const char* absent = "";               // a file of the earlier tree the server lacks
    std::vector<std::string> notLogged{};  // lines the server's log never holds
    // The upload's own copies left afterwards, by path with "TOKEN", and their bytes; and the
    // files the uploader tells as kept ("REMOTE ASIDE TEMPORARY").
    std::map<std::string, std::string> leftovers{};
    std::vector<std::string> kept{};
    const char* missingAfter = "";  // a file of the sent tree the server lacks afterwards
};
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name << " {mode " << c.server.mode << ", replies";
    for (const std::string& reply : c.server.replies) *os << " " << reply;
    *os << ", uploaded " << c.uploaded << ", own names " << c.ownNames << "}";
}
class FtpUploaderRefusal : public FtpUploader, public ::testing::WithParamInterface<RefusalCase> {};
TEST_P(FtpUploaderRefusal, KeepsEveryFileWholeAndReportsWhatLanded) {
    const RefusalCase& c = GetParam();
    WriteEarlierTree();
    if (*c.absent != '\0') platform::fs::RemoveFile(Join(m_serverRoot, c.absent));
    StartServer(c.server);
    ASSERT_TRUE(m_uploader.Connect(Address()));
    EXPECT_EQ(m_uploader.Upload(m_local, "/"), c.uploaded);
    EXPECT_EQ(m_uploader.GetErrorCode(), c.uploaded ? 0 : CFtpUploader::kErrorPutFile);
    EXPECT_EQ(m_uploader.StoresUnderOwnNames(), c.ownNames);
    std::map<std::string, std::string> expected;
    for (const auto& [name, bytes] : SentTree()) {
        if (c.renewed.contains(name)) {
            expected[name] = bytes;
        } else if (name != c.absent) {
            expected[name] = "earlier " + name;
        }
        if (name == c.missingAfter) expected.erase(name);
    }
    const std::string log = WithoutTokens(m_server->Log());
    for (const auto& [path, bytes] : c.leftovers) expected[path] = bytes;
    std::map<std::string, std::string> tree;
    for (const auto& [path, bytes] : ServerTree()) tree[WithoutTokens(path)] = bytes;
    EXPECT_EQ(tree, expected) << log;
    EXPECT_TRUE(InOrder(log, c.sequence)) << log;
    for (const std::string& line : c.notLogged) {
        EXPECT_EQ(("\n" + log).find("\n" + line + "\n"), std::string::npos) << line << "\n" << log;
    }
    std::vector<std::string> kept;
    for (const auto& copies : m_uploader.KeptFiles()) {
        kept.push_back(WithoutTokens(copies.remote + " " + copies.aside + " " + copies.temporary));
    }
    EXPECT_EQ(kept, c.kept);
    for (std::size_t at = 0; (at = log.find("\nDELE ", at)) != std::string::npos; ++at) {
        const std::string line = log.substr(at + 1, log.find('\n', at + 1) - at - 1);
        EXPECT_TRUE(IsLeftover(line)) << "a final name deleted: " << line;
    }

    m_server.reset();
    StartServer();
    CFtpUploader next(platform::ftp::MakeCurlClient, m_out);
    ASSERT_TRUE(next.Connect(Address()));
    ASSERT_TRUE(next.Upload(m_local, "/"));
    EXPECT_EQ(ServerTree(), SentTree());
    EXPECT_EQ(m_out.str(), "");
}
const std::set<std::string> kAllSent{".htaccess", "Scene/a.jpg", "Skin/b.gif", "index.html"};
bvtest::FtpTestServer::Options Replying(std::vector<std::string> replies) {
    return {.replies = std::move(replies)};
}
INSTANTIATE_TEST_SUITE_P(
    Replies, FtpUploaderRefusal,
    ::testing::Values(
        // The temporary's STOR: a passing state or the server's storage fail the file; a name
        // refused sends it under its own.
        RefusalCase{"stor_busy", Replying({R"(STOR:452:once:^/Scene/.*\.bv-part$)"}), false,
                    kFirstSent},
        RefusalCase{"stor_storage_exceeded", Replying({R"(STOR:552:once:^/Scene/.*\.bv-part$)"}),
                    false, kFirstSent},
        RefusalCase{"stor_name_not_taken",
                    Replying({R"(STOR:553:always:\.bv-part$)"}),
                    true,
                    kAllSent,
                    {"STOR /..htaccess.TOKEN.bv-part", "STOR /.htaccess", "STOR /index.html"}},
        // RNFR: a passing state, the temporary taken by another upload; a server that cannot.
        RefusalCase{"rnfr_busy",
                    Replying({"RNFR:450:once:^/Scene/"}),
                    false,
                    kFirstSent,
                    {"RNFR /Scene/.a.jpg.TOKEN.bv-part", "DELE /Scene/.a.jpg.TOKEN.bv-part"}},
        RefusalCase{"rnfr_the_temporary_gone",
                    Replying({"RNFR:550:once+remove:^/Scene/"}),
                    false,
                    kFirstSent,
                    {"RNFR /Scene/.a.jpg.TOKEN.bv-part", "SIZE /Scene/.a.jpg.TOKEN.bv-part"}},
        RefusalCase{"rnfr_not_implemented",
                    Replying({"RNFR:502:always"}),
                    true,
                    kAllSent,
                    {"RNFR /..htaccess.TOKEN.bv-part", "DELE /..htaccess.TOKEN.bv-part",
                     "STOR /.htaccess", "STOR /Scene/a.jpg", "STOR /index.html"},
                    true},
        RefusalCase{"rnfr_refused_with_the_temporary_there",
                    Replying({"RNFR:550:always"}),
                    true,
                    kAllSent,
                    {"RNFR /..htaccess.TOKEN.bv-part", "SIZE /..htaccess.TOKEN.bv-part",
                     "DELE /..htaccess.TOKEN.bv-part", "STOR /.htaccess", "STOR /Scene/a.jpg"},
                    true},
        // RNTO: a passing state; over a name (aside and back when the second rename fails);
        // with nothing to replace; a server that cannot.
        RefusalCase{"rnto_busy",
                    Replying({R"(RNTO:450:once:^/Scene/a\.jpg$)"}),
                    false,
                    kFirstSent,
                    {"RNTO /Scene/a.jpg", "DELE /Scene/.a.jpg.TOKEN.bv-part"}},
        RefusalCase{"rnto_over_a_name_refused",
                    {.mode = "rnto-no-replace"},
                    true,
                    kAllSent,
                    {"RNTO /Scene/a.jpg", "RNFR /Scene/a.jpg", "RNTO /Scene/.a.jpg.TOKEN.bv-old",
                     "RNFR /Scene/.a.jpg.TOKEN.bv-part", "RNTO /Scene/a.jpg",
                     "DELE /Scene/.a.jpg.TOKEN.bv-old"}},
        RefusalCase{"rnto_into_place_refused_after_the_aside_rename",
                    Replying({R"(RNTO:553:2:^/Scene/a\.jpg$)"}),
                    false,
                    kFirstSent,
                    {"RNTO /Scene/a.jpg", "RNFR /Scene/a.jpg", "RNTO /Scene/.a.jpg.TOKEN.bv-old",
                     "RNFR /Scene/.a.jpg.TOKEN.bv-part", "RNTO /Scene/a.jpg",
                     "RNFR /Scene/.a.jpg.TOKEN.bv-old", "RNTO /Scene/a.jpg",
                     "DELE /Scene/.a.jpg.TOKEN.bv-part"}},
        RefusalCase{"rnto_refused_with_nothing_to_replace",
                    Replying({R"(RNTO:550:once:^/\.htaccess$)"}),
                    true,
                    kAllSent,
                    {"RNTO /.htaccess", "DELE /..htaccess.TOKEN.bv-part", "STOR /.htaccess",
                     "STOR /Scene/a.jpg"},
                    true,
                    ".htaccess"},
        RefusalCase{"rnto_not_implemented",
                    Replying({"RNTO:504:always"}),
                    true,
                    kAllSent,
                    {"RNTO /.htaccess", "DELE /..htaccess.TOKEN.bv-part", "STOR /.htaccess",
                     "STOR /Scene/a.jpg"},
                    true},
        // A passing refusal of the rename, then of the store under the file's own name: the
        // earlier copy stays.
        RefusalCase{"rnto_busy_then_stores_refused",
                    Replying({"RNTO:450:always", R"(STOR:452:always:(?<!\.bv-part)$)"}),
                    false,
                    {}},
        // The aside path over a server that will not rename over a name: a passing refusal of
        // the rename into place is tried again; one of the rename back too, which puts the
        // earlier copy back.
        RefusalCase{.name = "rename_into_place_busy_twice_then_done",
                    .server = {.mode = "rnto-no-replace",
                               .replies = {R"(RNTO:550:once:^/\.htaccess$)",
                                           R"(RNTO:450:2:^/\.htaccess$)"}},
                    .uploaded = true,
                    .renewed = kAllSent,
                    .sequence = {"RNTO /.htaccess", "RNTO /..htaccess.TOKEN.bv-old",
                                 "RNFR /..htaccess.TOKEN.bv-part", "RNTO /.htaccess",
                                 "RNFR /..htaccess.TOKEN.bv-part", "RNTO /.htaccess",
                                 "RNFR /..htaccess.TOKEN.bv-part", "RNTO /.htaccess",
                                 "DELE /..htaccess.TOKEN.bv-old"},
                    .notLogged = {"RNFR /..htaccess.TOKEN.bv-old"}},
        RefusalCase{.name = "rename_back_busy_once",
                    .server = {.mode = "rnto-no-replace",
                               .replies = {R"(RNTO:550:once:^/\.htaccess$)",
                                           R"(RNTO:553:once:^/\.htaccess$)",
                                           R"(RNTO:450:once:^/\.htaccess$)"}},
                    .uploaded = false,
                    .renewed = {},
                    .sequence = {"RNFR /..htaccess.TOKEN.bv-old", "RNTO /.htaccess",
                                 "RNFR /..htaccess.TOKEN.bv-old", "RNTO /.htaccess",
                                 "DELE /..htaccess.TOKEN.bv-part"}},
        // Every rename into the name refused: the rename back as well leaves it empty, and a
        // store under it fills it.
        RefusalCase{
            .name = "every_rename_into_the_name_refused_stores_allowed",
            .server = {.mode = "rnto-no-replace",
                       .replies = {R"(RNTO:553:always:^/Scene/a\.jpg$)"}},
            .uploaded = true,
            .renewed = kAllSent,
            .sequence = {"RNTO /Scene/.a.jpg.TOKEN.bv-old", "RNFR /Scene/.a.jpg.TOKEN.bv-old",
                         "RNTO /Scene/a.jpg", "RNFR /Scene/.a.jpg.TOKEN.bv-part",
                         "RNTO /Scene/a.jpg", "STOR /Scene/a.jpg",
                         "DELE /Scene/.a.jpg.TOKEN.bv-part", "DELE /Scene/.a.jpg.TOKEN.bv-old"}},
        // ... and stores under it refused too: both copies kept and told.
        RefusalCase{.name = "every_write_of_the_name_refused",
                    .server = {.mode = "rnto-no-replace",
                               .replies = {R"(RNTO:553:always:^/Scene/a\.jpg$)",
                                           R"(STOR:553:always:^/Scene/a\.jpg$)"}},
                    .uploaded = false,
                    .renewed = kFirstSent,
                    .leftovers = {{"Scene/.a.jpg.TOKEN.bv-old", "earlier Scene/a.jpg"},
                                  {"Scene/.a.jpg.TOKEN.bv-part", kBinary}},
                    .kept = {"/Scene/a.jpg /Scene/.a.jpg.TOKEN.bv-old "
                             "/Scene/.a.jpg.TOKEN.bv-part"},
                    .missingAfter = "Scene/a.jpg"},
        // A busy answer to both SIZE and MDTM tells nothing of the name: no final-name stores.
        RefusalCase{.name = "size_and_mdtm_busy",
                    .server = {.mode = "rnto-no-replace",
                               .replies = {R"(SIZE:450:always:^/\.htaccess$)",
                                           R"(MDTM:450:always:^/\.htaccess$)"}},
                    .uploaded = false,
                    .renewed = {},
                    .sequence = {"RNTO /.htaccess", "SIZE /.htaccess", "MDTM /.htaccess",
                                 "DELE /..htaccess.TOKEN.bv-part"},
                    .notLogged = {"STOR /.htaccess"}},
        // The temporary taken between the RNFR and the RNTO: another upload's; nothing more.
        RefusalCase{.name = "temporary_gone_before_rnto_fresh_name",
                    .server = {.takeRenameSource = R"(^/Scene/a\.jpg$)"},
                    .uploaded = false,
                    .renewed = kFirstSent,
                    .sequence = {"RNTO /Scene/a.jpg", "SIZE /Scene/.a.jpg.TOKEN.bv-part"},
                    .absent = "Scene/a.jpg",
                    .notLogged = {"STOR /Scene/a.jpg"}},
        RefusalCase{.name = "temporary_gone_before_rnto_over_an_earlier_copy",
                    .server = {.takeRenameSource = R"(^/Scene/a\.jpg$)"},
                    .uploaded = false,
                    .renewed = kFirstSent,
                    .sequence = {"RNTO /Scene/a.jpg", "SIZE /Scene/.a.jpg.TOKEN.bv-part"},
                    .notLogged = {"RNTO /Scene/.a.jpg.TOKEN.bv-old", "STOR /Scene/a.jpg"}},
        // A STOR refused once its data is in: the file fails, the earlier copy kept.
        RefusalCase{.name = "stor_refused_after_its_data",
                    .server = Replying({R"(STOR:550:once+data:^/Scene/.*\.bv-part$)"}),
                    .uploaded = false,
                    .renewed = kFirstSent,
                    .sequence = {"STOR /Scene/.a.jpg.TOKEN.bv-part",
                                 "REFUSED AFTER DATA /Scene/.a.jpg.TOKEN.bv-part"},
                    .notLogged = {"STOR /Scene/a.jpg", "RNFR /Scene/.a.jpg.TOKEN.bv-part"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two uploads of the same names with other bytes at once, the server holding the first's
// Scene/a.jpg at half and the second's at a quarter, each released on the test's word so that
// each order of finishing is forced, the second killed in one row once the first is done. After
// each step each final name holds the earlier copy or one whole new copy, and each upload's
// result is true to what landed: the one whose temporary the other's sweep removed fails.
enum class Finish { SecondFirst, FirstThenSecond, FirstThenSecondKilled };
struct RaceCase {
    const char* name;
    Finish finish;
};
void PrintTo(const RaceCase& c, std::ostream* os) { *os << c.name; }
class FtpUploaderRace : public FtpUploader, public ::testing::WithParamInterface<RaceCase> {
protected:
    static constexpr std::size_t kSceneSize = 2000000;
    // A tour of the fixture's names with bytes of its own, Scene/a.jpg large.
    std::map<std::string, std::string> MakeTour(const std::string& folder, const std::string& tag) {
        std::map<std::string, std::string> tree;
        for (const auto& [name, bytes] : SentTree()) {
            std::string path = name;
            std::replace(path.begin(), path.end(), '/', '\\');
            tree[name] = name == "Scene/a.jpg" ? tag + LargeBytes(kSceneSize) : tag + " " + name;
            Write(Join(folder, path), tree[name]);
        }
        return tree;
    }
    // The upload in a child process; its pid.
    pid_t Start(const std::string& folder) {
        const pid_t child = ::fork();
        if (child == 0) {
            CFtpUploader uploader(platform::ftp::MakeCurlClient, m_out);
            ::_exit(uploader.Connect(Address()) && uploader.Upload(folder, "/") ? 0 : 3);
        }
        return child;
    }
    static int Exit(pid_t child) {
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Each final name holds the earlier copy or one whole copy of a tour.
    void ExpectEachFileWhole(const std::vector<std::map<std::string, std::string>>& tours,
                             const char* step) {
        const auto tree = ServerTree();
        for (const auto& [name, bytes] : SentTree()) {
            const auto found = tree.find(name);
            ASSERT_NE(found, tree.end()) << step << ": " << name << " missing";
            bool whole = found->second == "earlier " + name;
            for (const auto& tour : tours) whole = whole || found->second == tour.at(name);
            EXPECT_TRUE(whole) << step << ": " << name << " holds " << found->second.size()
                               << " bytes of no one copy";
        }
    }
};
TEST_P(FtpUploaderRace, NoFileEverHoldsBytesOfTwoCopies) {
    WriteEarlierTree();
    const std::string firstFolder = Join(m_root.GetPath(), "first");
    const std::string secondFolder = Join(m_root.GetPath(), "second");
    const auto first = MakeTour(firstFolder, "1");
    const auto second = MakeTour(secondFolder, "2");
    StartServer(
        {.holdStores = {"^/Scene/.*a\\.jpg:1000000:first", "^/Scene/.*a\\.jpg:500000:second"}});
    const auto waitForHold = [this](const std::string& key) {
        for (int look = 0; look < 6000; ++look) {
            if (m_server->Log().find("\nHOLDING " + key + " ") != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    };
    const pid_t one = Start(firstFolder);
    ASSERT_GT(one, 0);
    const bool firstHeld = waitForHold("first");
    const pid_t two = firstHeld ? Start(secondFolder) : -1;
    const bool secondHeld = two > 0 && waitForHold("second");
    if (!firstHeld || !secondHeld) {
        ::kill(one, SIGKILL);
        if (two > 0) ::kill(two, SIGKILL);
        Exit(one);
        if (two > 0) Exit(two);
        FAIL() << "the uploads were never held\n" << m_server->Log();
    }
    ExpectEachFileWhole({first, second}, "both held");

    const auto expectTree = [this](const std::map<std::string, std::string>& tree,
                                   const char* step) {
        EXPECT_EQ(ServerTree() == tree, true) << step << "\n" << WithoutTokens(m_server->Log());
    };
    // What each finishing order leaves: the second's .htaccess went after the first's.
    auto firstDone = first;
    firstDone[".htaccess"] = second.at(".htaccess");
    switch (GetParam().finish) {
        case Finish::SecondFirst: {
            m_server->Release("second");
            EXPECT_EQ(Exit(two), 0);
            ExpectEachFileWhole({first, second}, "second done");
            expectTree(second, "second done");
            // The second's sweep of Scene/ took the first's temporary: the first fails that file.
            m_server->Release("first");
            EXPECT_EQ(Exit(one), 3);
            ExpectEachFileWhole({first, second}, "first done");
            expectTree(second, "first done");
            break;
        }
        case Finish::FirstThenSecond:
        case Finish::FirstThenSecondKilled: {
            m_server->Release("first");
            EXPECT_EQ(Exit(one), 0);
            ExpectEachFileWhole({first, second}, "first done");
            expectTree(firstDone, "first done");
            if (GetParam().finish == Finish::FirstThenSecondKilled) {
                ::kill(two, SIGKILL);
                EXPECT_EQ(Exit(two), -1);
            } else {
                m_server->Release("second");
                EXPECT_EQ(Exit(two), 3);
            }
            ExpectEachFileWhole({first, second}, "second ended");
            auto tree = ServerTree();
            std::erase_if(tree, [](const auto& file) { return IsLeftover(file.first); });
            EXPECT_EQ(tree == firstDone, true) << WithoutTokens(m_server->Log());
            break;
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Orders, FtpUploaderRace,
                         ::testing::Values(RaceCase{"second_finishes_first", Finish::SecondFirst},
                                           RaceCase{"first_finishes_first",
                                                    Finish::FirstThenSecond},
                                           RaceCase{"second_killed_after_the_first_finished",
                                                    Finish::FirstThenSecondKilled}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same against a second real server, Debian's vsftpd: an upload, a republish over it, a
// republish cancelled at the first entry of a folder and two uploads of other bytes at once,
// each read back from vsftpd's own tree; a clean upload after them leaves nothing else there.
// Under CI the row must run: scripts/test unpacks vsftpd into the build tree.
TEST_F(FtpUploader, AgainstVsftpdEveryUploadLeavesTheFilesWhole) {
    if (bvtest::Vsftpd::Program().empty()) {
        const char* ci = std::getenv("CI");
        if (ci != nullptr && std::string(ci) == "true") {
            FAIL() << "no vsftpd: scripts/test unpacks Debian's package into the build tree";
        }
        GTEST_SKIP() << "no vsftpd: scripts/test unpacks Debian's package into the build tree";
    }
    bvtest::Vsftpd server(Native(m_root.GetPath()));
    std::cout << "vsftpd runs " << server.Form() << "\n";
    const std::string address = "127.0.0.1:" + std::to_string(server.Port());
    const std::string remote = server.RemoteFolder();
    const auto serverTree = [&server] {
        return Tree(platform::fs::FromNative(server.UploadFolder()));
    };
    // Every file of a local folder with bytes of that round; Scene/a.jpg of a given size.
    const auto renew = [](const std::string& folder, const std::string& round,
                          std::size_t sceneSize = 0) {
        std::map<std::string, std::string> tree;
        for (const auto& [name, bytes] : SentTree()) {
            std::string path = name;
            std::replace(path.begin(), path.end(), '/', '\\');
            tree[name] = round + " " + name;
            if (name == "Scene/a.jpg" && sceneSize > 0) tree[name] += LargeBytes(sceneSize);
            Write(Join(folder, path), tree[name]);
        }
        return tree;
    };

    const auto first = renew(m_local, "first");
    ASSERT_TRUE(m_uploader.Connect(address));
    ASSERT_TRUE(m_uploader.Upload(m_local, remote));
    EXPECT_EQ(serverTree(), first);

    const auto second = renew(m_local, "second");
    ASSERT_TRUE(m_uploader.Connect(address));
    ASSERT_TRUE(m_uploader.Upload(m_local, remote));
    EXPECT_EQ(serverTree(), second);
    EXPECT_FALSE(m_uploader.StoresUnderOwnNames());

    const auto third = renew(m_local, "third");
    m_sink.cancelAfter = static_cast<int>(m_sink.reports.size()) + 2;
    ASSERT_TRUE(m_uploader.Connect(address));
    ASSERT_TRUE(m_uploader.Upload(m_local, remote));
    auto expected = second;
    expected[".htaccess"] = third.at(".htaccess");
    EXPECT_EQ(serverTree(), expected);
    EXPECT_EQ(m_uploader.GetErrorCode(), 0);

    // Two at once, each in a process of its own, with files large enough to overlap.
    const std::string folders[2] = {Join(m_root.GetPath(), "one"), Join(m_root.GetPath(), "two")};
    const std::map<std::string, std::string> tours[2] = {renew(folders[0], "one", 8 << 20),
                                                         renew(folders[1], "two", 8 << 20)};
    pid_t children[2] = {-1, -1};
    for (int i = 0; i < 2; ++i) {
        children[i] = ::fork();
        if (children[i] == 0) {
            CFtpUploader uploader(platform::ftp::MakeCurlClient, m_out);
            ::_exit(uploader.Connect(address) && uploader.Upload(folders[i], remote) ? 0 : 3);
        }
    }
    int exits[2] = {-1, -1};
    for (int i = 0; i < 2; ++i) {
        int status = 0;
        ASSERT_EQ(::waitpid(children[i], &status, 0), children[i]);
        exits[i] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // A failure is the truthful one of a file whose temporary the other's sweep took.
        EXPECT_TRUE(exits[i] == 0 || exits[i] == 3) << i << " exited " << exits[i];
    }
    EXPECT_TRUE(exits[0] == 0 || exits[1] == 0);
    auto tree = serverTree();
    std::erase_if(tree, [](const auto& file) { return IsLeftover(file.first); });
    for (const auto& [name, bytes] : SentTree()) {
        const bool whole = tree[name] == expected.at(name) || tree[name] == tours[0].at(name) ||
                           tree[name] == tours[1].at(name);
        EXPECT_TRUE(whole) << name << " holds " << tree[name].size() << " bytes of no one copy";
    }

    // What killed uploads left, which the clean upload's sweep (by "NLST -a": vsftpd knows no
    // MLSD) takes, but an aside copy whose file is missing, which may be its only copy.
    const std::string upload = platform::fs::FromNative(server.UploadFolder());
    Write(Join(upload, ".x.jpg.0123abcd.bv-part"), "cut");
    Write(Join(upload, ".index.html.0123abcd.bv-old"), "earlier index");
    Write(Join(upload, ".gone.html.0123abcd.bv-old"), "the only copy of gone.html");
    const auto clean = renew(m_local, "clean");
    m_sink.SetCancel(false);
    m_sink.cancelAfter = 0;
    ASSERT_TRUE(m_uploader.Connect(address));
    ASSERT_TRUE(m_uploader.Upload(m_local, remote));
    auto cleanAndKept = clean;
    cleanAndKept[".gone.html.0123abcd.bv-old"] = "the only copy of gone.html";
    EXPECT_EQ(serverTree(), cleanAndKept);

    // Nothing outside the server's folder is read or written through it.
    if (!server.Chrooted()) {
        std::cout << "vsftpd runs unchrooted: what lies outside its folder is not checked\n";
        return;
    }
    const std::string outside = "/tmp/bv-vsftpd-outside-" + std::to_string(::getpid());
    const std::string probe =
        "import ftplib, io, sys\n"
        "f = ftplib.FTP()\n"
        "f.connect('127.0.0.1', " +
        std::to_string(server.Port()) +
        ")\n"
        "f.login()\n"
        "def tried(what):\n"
        "    try:\n"
        "        what()\n"
        "        return 'done'\n"
        "    except ftplib.all_errors as error:\n"
        "        return 'refused ' + str(error)[:3]\n"
        "got = io.BytesIO()\n"
        "print('RETR', tried(lambda: f.retrbinary('RETR /etc/hostname', got.write)), "
        "got.getvalue().decode(errors='replace').strip())\n"
        "for path in ['" +
        outside +
        "', '/outside.txt', '../outside.txt']:\n"
        "    print('STOR', tried(lambda: f.storbinary('STOR ' + path, "
        "io.BytesIO(b'x'))))\n";
    int fd = -1;
    const pid_t child = bvtest::SpawnWithOutput({"/usr/bin/python3", "-c", probe}, fd);
    std::string replies;
    for (std::string line; !(line = bvtest::ReadLine(fd)).empty();) replies += line + "\n";
    ::close(fd);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(replies, "RETR refused 550 \nSTOR refused 553\nSTOR refused 553\nSTOR refused 553\n");
    EXPECT_FALSE(platform::fs::FileExists(platform::fs::FromNative(outside)));
    EXPECT_FALSE(
        platform::fs::FileExists(platform::fs::FromNative(server.Root() + "/outside.txt")));
    ::unlink(outside.c_str());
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
void PrintTo(const HangCase& c, std::ostream* os) {
    *os << c.name << " {mode " << c.mode << ", reached '" << c.reached << "', connected "
        << c.connected << ", removal '" << c.removal << "'}";
}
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
    const std::string log = WithoutTokens(m_server->Log());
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
                                                    true, "DELE /.big.bin.TOKEN.bv-part"}),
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
