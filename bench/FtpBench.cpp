// Uploading a large tour by FTP to pyftpdlib on 127.0.0.1 (tests/support/ftp_server.py), each
// figure a ratio of two measured in the same run, since figures of separate benchmarks on a busy
// machine are not comparable.
//
// BM_UploadAgainstPlainStores: a tour of 10,000 small files (5,000 scene pictures of 16 KB and
// their thumbnails of 3 KB, in Scene/) uploaded whole by CFtpUploader, each file under a
// temporary of the upload's own and renamed over its name, each folder then listed once for what
// killed uploads left (the listing counted in the upload's time), against the same files stored
// under their own names over the same one connection (what an upload did before the
// temporaries). Both into an empty
// folder and again over the earlier upload, where each rename replaces a file. The counters
// give the four times, the two ratios and the load average at the end. Every upload opens one
// data connection a file, whose closed ends the system keeps for a minute: each upload waits
// until fewer than 2,000 of them are left, so that no upload pays for the ports the one before
// it holds. Run it alone. BV_FTP_BENCH_FILES sets a smaller file count for a quick run.

#include "core/FileHelpers.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/ftp/FtpClient.h"
#include "publish/CFtpUploader.h"
#include "publish/CProgressSink.h"
#include "tests/support/FtpTestServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::fs::Join;
using Clock = std::chrono::steady_clock;

constexpr int kDefaultFiles = 10000;

int FileCount() {
    const char* count = std::getenv("BV_FTP_BENCH_FILES");
    const int n = count != nullptr ? std::atoi(count) : 0;
    return n > 0 ? n : kDefaultFiles;
}

std::string Native(const std::string& path) { return platform::fs::ToNative(path)->string(); }

class NoSink : public CProgressSink {
public:
    void Report(int, const std::string&) override {}
};

// The tour, made once: Scene/ with pictures and thumbnails of random bytes, and a page.
struct Tour {
    CTempFolder root{platform::fs::MakeTempFolder("ftpbench")};
    std::string local = Join(root.GetPath(), "tour");
    std::vector<std::string> names;  // of Scene/, in the order of the listing

    Tour() {
        const std::string scene = Join(local, "Scene");
        platform::fs::CreateFolders(scene);
        std::mt19937 random(11);
        for (int i = 0; i < FileCount(); ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "%c%05d.jpg", i % 2 == 0 ? 's' : 't', i / 2);
            std::string bytes(i % 2 == 0 ? 16384 : 3072, '\0');
            for (char& c : bytes) c = static_cast<char>(random());
            platform::fs::WriteFileAtomic(Join(scene, name), bytes);
        }
        platform::fs::WriteFileAtomic(Join(local, "index.html"), std::string("<html></html>"));
        for (const auto& entry : platform::fs::ListFolder(scene)) names.push_back(entry.name);
    }
};

const Tour& TheTour() {
    static const Tour tour;
    return tour;
}

// The closed connections the system still keeps ("tw" of /proc/net/sockstat).
long ClosedConnectionsKept() {
    std::ifstream in("/proc/net/sockstat");
    std::string word;
    while (in >> word) {
        if (word == "tw") {
            long count = 0;
            in >> count;
            return count;
        }
    }
    return 0;
}

void WaitForFreePorts() {
    for (int second = 0; second < 120 && ClosedConnectionsKept() >= 2000; ++second) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
}

// A server over a fresh folder of the run's own.
struct Server {
    explicit Server(const std::string& name)
        : root(Join(TheTour().root.GetPath(), name)),
          log(Join(TheTour().root.GetPath(), name + ".log")) {
        platform::fs::RemoveTree(root);
        platform::fs::CreateFolder(root);
        server = std::make_unique<bvtest::FtpTestServer>(Native(root), Native(log),
                                                         bvtest::FtpTestServer::Options{});
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(server->Port()); }

    std::string root;
    std::string log;
    std::unique_ptr<bvtest::FtpTestServer> server;
};

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The whole upload by the uploader; its seconds.
double UploadWithTemporaries(const Server& server) {
    WaitForFreePorts();
    NoSink sink;
    std::ostringstream out;
    CFtpUploader uploader(platform::ftp::MakeCurlClient, out);
    uploader.SetProgressSink(&sink);
    const auto start = Clock::now();
    if (!uploader.Connect(server.Address()) || !uploader.Upload(TheTour().local, "/")) {
        throw std::runtime_error("the upload failed");
    }
    return Seconds(start);
}

// The same files stored under their own names over one connection; its seconds.
double UploadByPlainStores(const Server& server) {
    WaitForFreePorts();
    const Tour& tour = TheTour();
    const auto start = Clock::now();
    auto client = platform::ftp::MakeCurlClient();
    platform::ftp::ConnectOptions options;
    options.host = "127.0.0.1";
    options.port = server.server->Port();
    bool sent = client->Connect(options) &&
                (client->FolderExists("/Scene") || client->MakeFolder("/Scene"));
    for (const std::string& name : tour.names) {
        if (!sent) break;
        sent = client->PutFile(Join(Join(tour.local, "Scene"), name), "/Scene/" + name, {}, {});
    }
    sent = sent && client->PutFile(Join(tour.local, "index.html"), "/index.html", {}, {});
    client->Close();
    if (!sent) throw std::runtime_error("the plain stores failed");
    return Seconds(start);
}

void BM_UploadAgainstPlainStores(benchmark::State& state) {
    TheTour();
    double plainFresh = 0, plainAgain = 0, temporariesFresh = 0, temporariesAgain = 0;
    for (auto _ : state) {
        // In the order A B B A, so that a load that rises or falls through the run weighs on
        // both alike.
        const Server plain("plain");
        const Server temporaries("temporaries");
        plainFresh = UploadByPlainStores(plain);
        temporariesFresh = UploadWithTemporaries(temporaries);
        temporariesAgain = UploadWithTemporaries(temporaries);
        plainAgain = UploadByPlainStores(plain);
        state.SetIterationTime(temporariesFresh + temporariesAgain);
    }
    state.counters["files"] = static_cast<double>(TheTour().names.size() + 1);
    state.counters["plain_fresh_s"] = plainFresh;
    state.counters["temporaries_fresh_s"] = temporariesFresh;
    state.counters["ratio_fresh"] = temporariesFresh / plainFresh;
    state.counters["plain_again_s"] = plainAgain;
    state.counters["temporaries_again_s"] = temporariesAgain;
    state.counters["ratio_again"] = temporariesAgain / plainAgain;
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    state.counters["load"] = load;
}

}  // namespace

BENCHMARK(BM_UploadAgainstPlainStores)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
