#pragma once
// The publish engine's one way to change the output folder, so that tests can make chosen
// writes fail the way a full disk or a locked file does. Writes report the errno value (0 on
// success) and are not flushed to disk one by one. Deletions remove a link, never its target.

#include "platform/fs/OutputFile.h"

#include <cstdint>
#include <span>
#include <string_view>

class COutputFiles {
public:
    virtual ~COutputFiles() = default;
    virtual int WriteFile(std::string_view path, std::span<const std::uint8_t> bytes) = 0;
    virtual platform::fs::CopyOutcome CopyFile(std::string_view source,
                                               std::string_view target) = 0;
    // One level; true when the folder exists afterwards.
    virtual bool CreateFolder(std::string_view path) = 0;
    virtual bool RemoveFile(std::string_view path) = 0;
    // Removes the folder only when nothing is left in it.
    virtual bool RemoveEmptyFolder(std::string_view path) = 0;
};

// The output files on disk, through platform/fs.
class CDiskOutputFiles : public COutputFiles {
public:
    int WriteFile(std::string_view path, std::span<const std::uint8_t> bytes) override;
    platform::fs::CopyOutcome CopyFile(std::string_view source, std::string_view target) override;
    bool CreateFolder(std::string_view path) override;
    bool RemoveFile(std::string_view path) override;
    bool RemoveEmptyFolder(std::string_view path) override;
};
