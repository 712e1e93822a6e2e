#pragma once
// A real FTP server for a test: tests/support/ftp_server.py started on 127.0.0.1 with a port
// the system picks, read back from its first output line, or for the modes no real server can
// be made to show, tests/support/ftp_hostile_server.py. The server's tree is a folder of the
// test's; its command log (passwords masked) can be read at any time. Ended with the object.
//
// Also a tinyproxy for the proxy cases: its own configuration on a free port, retried when
// another process takes the port first, allowing CONNECT to any port; and a second real server,
// Debian's vsftpd, unpacked by scripts/test (see Vsftpd).

#include "tests/support/TestPaths.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bvtest {

// Starts a program with its standard output on a pipe; the pid and the pipe's reading end.
inline pid_t SpawnWithOutput(const std::vector<std::string>& argv, int& outputFd) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        throw std::runtime_error("cannot start " + argv[0]);
    }
    outputFd = fds[0];
    return pid;
}

inline std::string ReadLine(int fd) {
    std::string line;
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

inline std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void EndProcess(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

class FtpTestServer {
public:
    struct Options {
        std::string user{};
        std::string password{};
        // normal, deny-mkd, deny-stor, deny-rename, deny-dele, rnto-no-replace,
        // exit-after-two, throttled, endless-mlsd (see ftp_server.py); silent, local-data,
        // foreign-data, stall-data, deny-cwd, mute-mkd (see ftp_hostile_server.py).
        std::string mode = "normal";
        // ftp_server.py's shaping of every store's data connection; 0 for none.
        long rate = 0;
        long dropAfter = 0;
        long stopAfter = 0;
        long holdConfirm = 0;
        // ftp_server.py's --reply, --hold-stor and --hold-rnfr, each as it takes them.
        std::vector<std::string> replies{};
        std::vector<std::string> holdStores{};
        std::string holdRename{};
        // ftp_server.py's --take-rnfr; "" for none.
        std::string takeRenameSource{};
    };
    static bool IsHostile(const std::string& mode) {
        return mode == "silent" || mode == "local-data" || mode == "foreign-data" ||
               mode == "stall-data" || mode == "deny-cwd" || mode == "mute-mkd";
    }

    // root and log are native paths; root must exist.
    FtpTestServer(const std::string& root, const std::string& log, const Options& options)
        : m_log(log),
          m_control(log + ".word") {
        mkdir(m_control.c_str(), 0700);
        const std::string script =
            IsHostile(options.mode) ? "ftp_hostile_server.py" : "ftp_server.py";
        std::vector<std::string> argv{"/usr/bin/python3",
                                      bvtest::FixturesDir() + "/../support/" + script,
                                      "--root",
                                      root,
                                      "--log",
                                      log,
                                      "--mode",
                                      options.mode};
        if (!options.user.empty()) {
            argv.insert(argv.end(), {"--user", options.user, "--password", options.password});
        }
        const auto shape = [&argv](const char* option, long value) {
            if (value > 0) argv.insert(argv.end(), {option, std::to_string(value)});
        };
        shape("--rate", options.rate);
        shape("--drop-after", options.dropAfter);
        shape("--stop-after", options.stopAfter);
        shape("--hold-confirm", options.holdConfirm);
        if (!IsHostile(options.mode)) argv.insert(argv.end(), {"--control", m_control});
        for (const std::string& reply : options.replies)
            argv.insert(argv.end(), {"--reply", reply});
        for (const std::string& hold : options.holdStores) {
            argv.insert(argv.end(), {"--hold-stor", hold});
        }
        if (!options.holdRename.empty()) {
            argv.insert(argv.end(), {"--hold-rnfr", options.holdRename});
        }
        if (!options.takeRenameSource.empty()) {
            argv.insert(argv.end(), {"--take-rnfr", options.takeRenameSource});
        }
        int fd = -1;
        m_pid = SpawnWithOutput(argv, fd);
        const std::string line = ReadLine(fd);
        close(fd);
        if (line.rfind("PORT ", 0) != 0) {
            EndProcess(m_pid);
            throw std::runtime_error("the FTP test server did not start: " + line);
        }
        m_port = std::stoi(line.substr(5));
    }
    ~FtpTestServer() { EndProcess(m_pid); }
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    int Port() const { return m_port; }
    std::string Log() const { return ReadWhole(m_log); }
    // Waits until the log holds the line (the server has come that far); false when the
    // server has ended first or nothing came within a minute.
    bool WaitForLogLine(const std::string& line) {
        for (int round = 0; round < 6000; ++round) {
            if (("\n" + Log()).find("\n" + line + "\n") != std::string::npos) return true;
            if (m_pid <= 0) return false;
            if (waitpid(m_pid, nullptr, WNOHANG) != 0) {
                m_pid = -1;
                return false;
            }
            usleep(10000);
        }
        return false;
    }
    // Lets a server started with holdConfirm send the replies it holds, and every later one.
    void Release() {
        if (m_pid > 0) kill(m_pid, SIGUSR1);
    }
    // Gives the word for the key of a hold of --hold-stor or --hold-rnfr.
    void Release(const std::string& key) const { std::ofstream(m_control + "/" + key) << key; }
    // Ends the server now (its clients see the connection close).
    void Stop() {
        EndProcess(m_pid);
        m_pid = -1;
    }

private:
    std::string m_log;
    std::string m_control;
    pid_t m_pid = -1;
    int m_port = 0;
};

// A port nothing listens on right now (bound and released at once).
inline int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// True when something accepts connections on 127.0.0.1 at the port.
inline bool Listening(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

// Waits until the started server listens at the port (true) or ends (false, pid set to -1: most
// often another process had the port first).
inline bool ListensOrEnds(pid_t& pid, int port) {
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return false;
        }
        if (Listening(port)) return true;
        usleep(10000);
    }
}

class TinyProxy {
public:
    // folder: a native folder of the test's for the configuration and the log.
    explicit TinyProxy(const std::string& folder) : m_logPath(folder + "/tinyproxy.log") {
        for (int attempt = 0; attempt < 20; ++attempt) {
            m_port = FreePort();
            const std::string config = folder + "/tinyproxy.conf";
            std::ofstream(config, std::ios::trunc)
                << "Port " << m_port << "\nListen 127.0.0.1\nTimeout 60\nLogFile \"" << m_logPath
                << "\"\nLogLevel Connect\nMaxClients 20\nAllow 127.0.0.1\n";
            int fd = -1;
            // -d: stays in the foreground, so that its pid is the proxy's.
            m_pid = SpawnWithOutput({"/usr/bin/tinyproxy", "-d", "-c", config}, fd);
            close(fd);
            if (ListensOrEnds(m_pid, m_port)) return;
        }
        throw std::runtime_error("tinyproxy did not start");
    }
    ~TinyProxy() { EndProcess(m_pid); }
    TinyProxy(const TinyProxy&) = delete;
    TinyProxy& operator=(const TinyProxy&) = delete;

    int Port() const { return m_port; }
    std::string Log() const { return ReadWhole(m_logPath); }

private:
    std::string m_logPath;
    pid_t m_pid = -1;
    int m_port = 0;
};

// Debian's vsftpd, as scripts/test unpacks it into the build tree (never installed, no
// service started), started by the test with its own configuration: on 127.0.0.1 and a free
// port (retried when another process takes it first), in the foreground, anonymous logins only,
// which may create folders and store, overwrite, rename and delete files in the upload folder.
//
// Run as root, in vsftpd's ordinary form: the anonymous login chrooted into a root-owned 0755
// folder (vsftpd refuses a chroot its user may write) as the unprivileged "daemon" (whose home
// exists, which vsftpd enters first), the upload folder below it owned by that user, in a fresh
// 0755 folder of /tmp, so that the server's user reaches it wherever the clone lies; the clients
// reach nothing outside it. Run as a plain user, which cannot chroot, vsftpd runs as that user
// (run_as_launching_user) unchrooted, the clients' paths the machine's own (Chrooted false).
// Ended by its pid with the object, its folders removed.
class Vsftpd {
public:
    // The program's path: BV_VSFTPD, else the build tree's unpacked package, else a vsftpd on
    // PATH or in /usr/sbin; "" where none is there.
    static std::string Program() {
        if (const char* given = std::getenv("BV_VSFTPD"); given != nullptr && *given != '\0') {
            return access(given, X_OK) == 0 ? given : "";
        }
        const std::string unpacked = bvtest::ProgramDir() + "/../vsftpd/usr/sbin/vsftpd";
        if (access(unpacked.c_str(), X_OK) == 0) return unpacked;
        std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
        path += ":/usr/sbin";
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t end = path.find(':', start);
            if (end == std::string::npos) end = path.size();
            const std::string candidate = path.substr(start, end - start) + "/vsftpd";
            if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
            start = end + 1;
        }
        return {};
    }

    // folder: a native folder of the test's, empty (the plain user's form keeps its tree there).
    explicit Vsftpd(const std::string& folder) : m_chrooted(geteuid() == 0) {
        std::string base = folder;
        const passwd* user = nullptr;
        if (m_chrooted) {
            char made[] = "/tmp/bv-vsftpd-XXXXXX";
            if (mkdtemp(made) == nullptr) throw std::runtime_error("vsftpd: no folder in /tmp");
            base = m_ownFolder = made;
            chmod(base.c_str(), 0755);
            user = getpwnam("daemon");
            if (user == nullptr) throw std::runtime_error("vsftpd: no user daemon");
        } else {
            user = getpwuid(geteuid());
            if (user == nullptr) throw std::runtime_error("vsftpd: the user running has no name");
        }
        m_root = base + "/root";
        const std::string empty = base + "/empty";
        mkdir(m_root.c_str(), m_chrooted ? 0755 : 0700);
        mkdir((m_root + "/upload").c_str(), m_chrooted ? 0755 : 0700);
        mkdir(empty.c_str(), m_chrooted ? 0755 : 0700);
        if (m_chrooted && chown((m_root + "/upload").c_str(), user->pw_uid, user->pw_gid) != 0) {
            throw std::runtime_error("vsftpd: cannot give the upload folder to daemon");
        }
        for (int attempt = 0; attempt < 20; ++attempt) {
            m_port = FreePort();
            const std::string config = base + "/vsftpd.conf";
            std::ofstream(config, std::ios::trunc)
                << "listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\nlisten_port=" << m_port
                << "\nbackground=NO\nrun_as_launching_user=" << (m_chrooted ? "NO" : "YES")
                << "\nftp_username=" << user->pw_name
                << "\nanonymous_enable=YES\nlocal_enable=NO\nwrite_enable=YES\n"
                   "anon_upload_enable=YES\nanon_mkdir_write_enable=YES\n"
                   "anon_other_write_enable=YES\nanon_world_readable_only=NO\n"
                   "no_anon_password=YES\nanon_root="
                << m_root << "\nsecure_chroot_dir=" << empty
                << "\nanon_umask=077\nconnect_from_port_20=NO\nxferlog_enable=NO\n"
                   "syslog_enable=NO\nvsftpd_log_file=/dev/null\nseccomp_sandbox=NO\nisolate=NO\n"
                   "isolate_network=NO\n";
            int fd = -1;
            m_pid = SpawnWithOutput({Program(), config}, fd);
            close(fd);
            if (ListensOrEnds(m_pid, m_port)) return;
        }
        throw std::runtime_error("vsftpd did not start");
    }
    ~Vsftpd() {
        EndProcess(m_pid);
        if (!m_ownFolder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_ownFolder, ignored);
        }
    }
    Vsftpd(const Vsftpd&) = delete;
    Vsftpd& operator=(const Vsftpd&) = delete;

    int Port() const { return m_port; }
    // True in the root form: the clients see the chroot only.
    bool Chrooted() const { return m_chrooted; }
    // The form taken, in words.
    std::string Form() const {
        return m_chrooted ? "as root: anonymous chrooted into " + m_root + " as daemon"
                          : "as a plain user: run_as_launching_user, no chroot (it needs root)";
    }
    // The native folder the uploads go into.
    std::string UploadFolder() const { return m_root + "/upload"; }
    // The upload folder as the clients name it.
    std::string RemoteFolder() const { return m_chrooted ? "/upload" : UploadFolder(); }
    // The native folder the clients see as "/".
    const std::string& Root() const { return m_root; }

private:
    bool m_chrooted;
    std::string m_ownFolder;
    std::string m_root;
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace bvtest
