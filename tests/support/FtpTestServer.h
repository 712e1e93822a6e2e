#pragma once
// A real FTP server for a test: tests/support/ftp_server.py started on 127.0.0.1 with a port
// the system picks, read back from its first output line, or for the modes no real server can
// be made to show, tests/support/ftp_hostile_server.py. The server's tree is a folder of the
// test's; its command log (passwords masked) can be read at any time. Ended with the object.
//
// Also a tinyproxy for the proxy cases: its own configuration on a free port, retried when
// another process takes the port first, allowing CONNECT to any port.

#include "tests/support/TestPaths.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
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
        std::string user;
        std::string password;
        // normal, deny-mkd, deny-stor, exit-after-two (see ftp_server.py); silent, local-data,
        // foreign-data, stall-data, deny-cwd, mute-mkd (see ftp_hostile_server.py).
        std::string mode = "normal";
    };
    static bool IsHostile(const std::string& mode) {
        return mode == "silent" || mode == "local-data" || mode == "foreign-data" ||
               mode == "stall-data" || mode == "deny-cwd" || mode == "mute-mkd";
    }

    // root and log are native paths; root must exist.
    FtpTestServer(const std::string& root, const std::string& log, const Options& options)
        : m_log(log) {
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
    // Ends the server now (its clients see the connection close).
    void Stop() {
        EndProcess(m_pid);
        m_pid = -1;
    }

private:
    std::string m_log;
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
            // Started when it listens; ended when another process had the port first.
            for (;;) {
                int status = 0;
                if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                    m_pid = -1;
                    break;
                }
                if (Listening(m_port)) return;
                usleep(10000);
            }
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

}  // namespace bvtest
