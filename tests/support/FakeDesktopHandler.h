#pragma once
// Stands in for the desktop's handler in tests: an xdg-open of our own, first on PATH for the
// lifetime of the object, so nothing real is opened. It appends its arguments, one per line,
// to a record file and ends with the given status (3 is xdg-open's "no program opens it").
// Without a script the folder holds no xdg-open and PATH is that folder alone.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include <unistd.h>

namespace bvtest {

class FakeDesktopHandler {
public:
    // Leaves no xdg-open on PATH at all.
    struct Missing {};

    explicit FakeDesktopHandler(int exitStatus) : FakeDesktopHandler() {
        const std::filesystem::path script = m_folder / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '"
                              << Record().string() << "'; done\nexit " << exitStatus << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        SetPath(m_folder.string() + ":" + m_previousPath.value_or(""));
    }
    explicit FakeDesktopHandler(Missing) : FakeDesktopHandler() { SetPath(m_folder.string()); }
    ~FakeDesktopHandler() {
        if (m_previousPath) {
            ::setenv("PATH", m_previousPath->c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    FakeDesktopHandler(const FakeDesktopHandler&) = delete;
    FakeDesktopHandler& operator=(const FakeDesktopHandler&) = delete;

    // The arguments of every run so far, one per line; empty before the first run.
    std::string Arguments() const {
        std::ifstream in(Record());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    FakeDesktopHandler() {
        std::string name = (std::filesystem::temp_directory_path() / "bvxdgXXXXXX").string();
        m_folder = ::mkdtemp(name.data()) ? std::filesystem::path(name) : std::filesystem::path();
        if (const char* path = std::getenv("PATH")) {
            m_previousPath = path;
        }
    }
    std::filesystem::path Record() const { return m_folder / "arguments.txt"; }
    static void SetPath(const std::string& path) { ::setenv("PATH", path.c_str(), 1); }

    std::filesystem::path m_folder;
    std::optional<std::string> m_previousPath;
};

}  // namespace bvtest
