// Every reader of the platform layer given a FIFO: each must refuse it the way it refuses a
// file it cannot read, and at once, since no writer will ever come.

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/PrivateProfile.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/secret/SecretStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = platform::fs;

// One way of reading a file. The readers signal refusal differently, by an empty optional, false,
// a default value, an exception or a status, and refuses turns each into a bool.
struct FifoReader {
    const char* name;
    // Reads the FIFO at a Windows-form path; true when the read was refused.
    std::function<bool(const std::string& fifo)> refuses;
};

// Makes a FIFO named "input" as the only entry of a scratch folder, a fact the copy case relies
// on.
class FifoInput : public ::testing::TestWithParam<FifoReader> {
protected:
    void SetUp() override {
        m_folder = fs::MakeTempFolder("BVfifo");
        m_fifo = fs::Join(m_folder, "input");
        // Without the FIFO the readers would refuse a missing file, and the test would pass for
        // the wrong reason.
        ASSERT_EQ(::mkfifo(Native(m_fifo).c_str(), 0600), 0);
    }
    void TearDown() override { fs::RemoveTree(m_folder); }
    // Needed for direct system calls, which do not know Windows-form paths. The path must have a
    // native counterpart, as one in the scratch folder does.
    static std::string Native(const std::string& path) { return fs::ToNative(path)->string(); }

    std::string m_folder;
    std::string m_fifo;
};

TEST_P(FifoInput, IsRefusedWithoutWaitingForAWriter) {
    // The read runs on a thread of its own so that a blocked one can be noticed from here. The
    // future must be taken before the task is moved into the thread. An exception from the reader
    // is stored in it and comes out of result.get() below.
    std::packaged_task<bool()> read([this] { return GetParam().refuses(m_fifo); });
    std::future<bool> result = read.get_future();
    std::thread reader(std::move(read));
    // A bound on a hang, not a measure of speed: a refusal takes no time at all.
    const bool returned = result.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    // Not entered when the read has already returned. Otherwise it repeats, since a reader may
    // open the FIFO more than once.
    while (result.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        // A writer that comes and goes releases a blocked open, so a failing run still ends.
        int fd = ::open(Native(m_fifo).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        // Opening for writing without blocking fails while nobody has the FIFO open for reading,
        // so a negative fd is normal here. When it succeeds, the close gives the blocked reader an
        // end of file.
        if (fd >= 0) ::close(fd);
    }
    // Comes before the results are looked at, since destroying a thread that was not joined ends
    // the program.
    reader.join();
    // A read that waited and one that wrongly accepted the FIFO are reported separately.
    EXPECT_TRUE(returned) << "the read waited for a writer";
    EXPECT_TRUE(result.get()) << "a FIFO is not a file to read";
}

INSTANTIATE_TEST_SUITE_P(
    Platform, FifoInput,
    ::testing::Values(
        FifoReader{"read_file", [](const std::string& f) { return !fs::ReadFile(f); }},
        FifoReader{"read_text_file", [](const std::string& f) { return !fs::ReadTextFile(f); }},
        FifoReader{"read_file_head", [](const std::string& f) { return !fs::ReadFileHead(f, 1); }},
        FifoReader{"file_size", [](const std::string& f) { return !fs::FileSize(f); }},
        FifoReader{"copy_source",
                   [](const std::string& f) {
                       const bool copied = fs::CopyFile(f, f + ".copy", fs::Overwrite::Yes);
                       // Cutting at the last backslash gives the folder. With "input" as its only
                       // entry, neither a copy nor a temporary file was left there.
                       const auto entries = fs::ListFolder(f.substr(0, f.rfind('\\')));
                       return !copied && entries.size() == 1 && entries[0].name == "input";
                   }},
        FifoReader{
            "ini_file",
            [](const std::string& f) { return platform::ini::IniFile::Load(f).Text().empty(); }},
        FifoReader{"profile_value",
                   [](const std::string& f) {
                       // The value cannot be found, so the caller's default of 7 comes back, as
                       // for a missing file.
                       return platform::ini::ReadProfileInt(f, "s", "k", 7) == 7;
                   }},
        FifoReader{"resource_library",
                   [](const std::string& f) {
                       try {
                           platform::resources::ResourceLibrary::Open(f);
                       } catch (const platform::resources::ResourceError&) {
                           // Only this class counts as a refusal. Another exception passes on to
                           // the future and fails the test there.
                           return true;
                       }
                       return false;
                   }},
        FifoReader{"secret_key_to_protect",
                   [](const std::string& f) {
                       // The store is made outside the try block: the refusal is expected from
                       // Protect, when the key is needed.
                       platform::secret::SecretStore store(f);
                       try {
                           store.Protect("pw");
                       } catch (const platform::secret::SecretError&) {
                           return true;
                       }
                       return false;
                   }},
        FifoReader{"secret_key_to_unprotect",
                   [](const std::string& f) {
                       platform::secret::SecretStore store(f);
                       // Unlike Protect, this reports an unusable key through its result and not
                       // by throwing.
                       return store.Unprotect("enc1:" + std::string(64, 'A')).recovery ==
                              platform::secret::Recovery::Unrecoverable;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
