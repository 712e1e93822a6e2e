#include "publish/CFtpUploader.h"

#include "core/FileHelpers.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "publish/CProgressSink.h"
#include "tests/support/FtpTestServer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::fs::Join;

std::string Native(const std::string& path) { return platform::fs::ToNative(path)->string(); }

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
        m_server = std::make_unique<bvtest::FtpTestServer>(Native(m_serverRoot),
                                                           Native(m_log), options);
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(m_server->Port()); }
    std::map<std::string, std::string> ServerTree(const std::string& below = "") const {
        return Tree(below.empty() ? m_serverRoot : Join(m_serverRoot, below));
    }
    // The tree the fixture sends: what the local folder holds but .svn.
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
    EXPECT_EQ(m_sink.reports, (std::vector<std::string>{"1 .htaccess", "1 a.jpg", "1 b.gif",
                                                        "1 index.html"}));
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
class FtpUploaderAddress : public FtpUploader,
                           public ::testing::WithParamInterface<AddressCase> {};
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
                      AddressCase{"capital_scheme_and_object", "FTP://127.0.0.1:{port}/pub", true, 0},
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
    ::testing::Values(
        LoginCase{"user", "tours", "s3cret!", "tours", "s3cret!", true, 0, "tours"},
        LoginCase{"anonymous", "", "", "", "", true, 0, "anonymous"},
        LoginCase{"refused", "tours", "s3cret!", "tours", "wrong-pw", false, 6, "tours"},
        LoginCase{"user_with_line_feed", "tours", "s3cret!", "tours\nDELE x", "s3cret!", false, 5, ""},
        LoginCase{"password_with_carriage_return", "tours", "s3cret!", "tours", "pw\rDELE x",
                  false, 5, ""},
        LoginCase{"password_with_nul", "tours", "s3cret!", "tours", std::string("pw\0x", 4),
                  false, 5, ""}),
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

TEST_F(FtpUploader, ACancelStopsAtTheNextEntryAndCountsAsDone) {
    StartServer();
    m_sink.cancelAfter = 2;
    ASSERT_TRUE(m_uploader.Connect(Address()));
    EXPECT_TRUE(m_uploader.Upload(m_local, "/"));
    EXPECT_EQ(m_sink.reports, (std::vector<std::string>{"1 .htaccess", "1 a.jpg"}));
    // Scene stopped after its file, the root at its next entry.
    EXPECT_EQ(ServerTree(), (std::map<std::string, std::string>{{".htaccess", "deny"},
                                                                {"Scene/a.jpg", kBinary}}));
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
class FtpUploaderFailure : public FtpUploader,
                           public ::testing::WithParamInterface<FailureCase> {};
TEST_P(FtpUploaderFailure, EndsTheUploadWithItsCode) {
    if (GetParam().withoutSkin) platform::fs::RemoveTree(Join(m_local, "Skin"));
    StartServer({"", "", GetParam().mode});
    ASSERT_TRUE(m_uploader.Connect(Address()));
    EXPECT_FALSE(m_uploader.Upload(m_local, "/"));
    EXPECT_EQ(m_uploader.GetErrorCode(), GetParam().errorCode);
    EXPECT_EQ(m_out.str(), GetParam().out);
    EXPECT_EQ(ServerTree(), GetParam().arrived);
}
INSTANTIATE_TEST_SUITE_P(
    Server, FtpUploaderFailure,
    ::testing::Values(
        // The first file goes into the root; the Scene folder cannot be made.
        FailureCase{"mkd_denied", "deny-mkd", 1, "550\n", {{".htaccess", "deny"}}},
        FailureCase{"stor_denied", "deny-stor", 3, "", {}},
        // The files sent before the server went stay there; what fails is the next file, or
        // the next folder's creation, with no reply to write.
        FailureCase{"server_exits_before_a_file", "exit-after-two", 3, "",
                    {{".htaccess", "deny"}, {"Scene/a.jpg", kBinary}}, true},
        FailureCase{"server_exits_before_a_folder", "exit-after-two", 1, "0\n",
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

}  // namespace
