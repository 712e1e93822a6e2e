#include "publish/OutputPathCheck.h"

#include "core/FileHelpers.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"

#include <algorithm>

namespace publish {
namespace {

constexpr std::size_t kMaxPath = 260;

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

}  // namespace

bool CheckOutputPath(std::string_view pagePath) {
    if (pagePath.empty() || pagePath.size() >= kMaxPath) return false;
    if (!platform::fs::IsAbsolute(pagePath)) return false;
    if (pagePath.back() == '\\' || pagePath.back() == '/') return false;
    const std::string name = GetFileName(pagePath);
    if (std::any_of(name.begin(), name.end(), IsControl)) return false;
    return !platform::fs::FolderExists(pagePath);
}

}  // namespace publish
