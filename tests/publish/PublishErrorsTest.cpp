/*
 * Checks how an errno value and the side of a copy that failed become one publish code. The side
 * matters as much as the number: EACCES gives 6 on the target but 5 on the source, and ENOENT
 * gives 6 or 4.
 */
#include "publish/PublishErrors.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using platform::fs::CopySide;

struct ErrnoCase {
    const char* name;
    int errorNumber;
    CopySide side;
    int code;
};
class ErrnoMapping : public ::testing::TestWithParam<ErrnoCase> {};
TEST_P(ErrnoMapping, GivesThePublishCode) {
    const ErrnoCase& c = GetParam();
    EXPECT_EQ(publish::ErrorCodeForOutcome({c.errorNumber, c.side}), c.code);
    // A plain write has no source, so the form that takes only an errno must agree with the target
    // side of a copy.
    if (c.side == CopySide::Target) {
        EXPECT_EQ(publish::ErrorCodeForWrite(c.errorNumber), c.code);
    }
}
// ENOSPC and EDQUOT share code 3, and EBUSY and ETXTBSY share 32. EIO stands for a target error
// outside those pairs and gives 6.
INSTANTIATE_TEST_SUITE_P(
    Codes, ErrnoMapping,
    ::testing::Values(ErrnoCase{"success", 0, CopySide::None, 0},
                      ErrnoCase{"disk_full", ENOSPC, CopySide::Target, 3},
                      ErrnoCase{"quota", EDQUOT, CopySide::Target, 3},
                      ErrnoCase{"busy", EBUSY, CopySide::Target, 32},
                      ErrnoCase{"text_busy", ETXTBSY, CopySide::Target, 32},
                      ErrnoCase{"target_denied", EACCES, CopySide::Target, 6},
                      ErrnoCase{"target_folder_missing", ENOENT, CopySide::Target, 6},
                      ErrnoCase{"target_io", EIO, CopySide::Target, 6},
                      ErrnoCase{"source_missing", ENOENT, CopySide::Source, 4},
                      ErrnoCase{"source_folder_missing", ENOTDIR, CopySide::Source, 4},
                      ErrnoCase{"source_unreadable", EACCES, CopySide::Source, 5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
