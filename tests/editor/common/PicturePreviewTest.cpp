/*
 * Checks two things behind a picture preview: the arithmetic that places a picture in a pane, and
 * the rules by which a file selection reaches that pane. The arithmetic runs as a table of pane
 * and picture sizes. The rules are driven by name, folder and toggle events, and the ordered log
 * of a recording pane is compared as a whole, so a repeated or missing call fails as surely as a
 * wrong path.
 */
#include "editor/common/PicturePreview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::gfx::Rect;
using platform::gfx::Size;

struct FitCase {
    const char* name;
    Size pane;
    Size picture;
    // Holds edges, not a size: {75, 34, 125, 65} is 50 wide and 31 high.
    Rect drawn;
};

class PictureFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(PictureFit, FitsWithoutEnlargingAndCentres) {
    const FitCase& c = GetParam();
    EXPECT_EQ(shell::FitPicture(c.pane, c.picture), c.drawn);
}

// In one_side_larger the height decides: 100 / 300 reduces the width from 100 to 33, and (200 -
// 33) / 2 truncates to 83, which puts the right edge at 116.
INSTANTIATE_TEST_SUITE_P(
    Table, PictureFit,
    ::testing::Values(
        FitCase{"equal_size_is_one_to_one", {200, 100}, {200, 100}, {0, 0, 200, 100}},
        FitCase{"smaller_is_natural_size_centred", {200, 100}, {50, 31}, {75, 34, 125, 65}},
        FitCase{
            "wider_is_reduced_and_centred_vertically", {200, 100}, {800, 200}, {0, 25, 200, 75}},
        FitCase{"taller_is_reduced_and_centred_horizontally",
                {200, 100},
                {300, 600},
                {75, 0, 125, 100}},
        FitCase{"one_side_larger", {200, 100}, {100, 300}, {83, 0, 116, 100}},
        FitCase{"empty_picture_draws_nothing", {200, 100}, {0, 0}, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Records what the pane was told, "set <path>" or "clear".
class RecordingPane : public shell::CPictureTarget {
public:
    void SetPicture(const std::string& path) override { log.push_back("set " + path); }
    void ClearPicture() override { log.push_back("clear"); }
    std::vector<std::string> log;
};

TEST(FilePreview, FollowsTheSelectionWhileOn) {
    RecordingPane pane;
    shell::CFilePreview preview(pane,
                                [](const std::string& selected) { return selected + ".png"; });
    EXPECT_TRUE(preview.IsOn());
    preview.OnFileNameChange("\\a");
    preview.OnFolderChange();  // empties the pane although the preview is on
    preview.OnFileNameChange("\\sub\\b");
    preview.OnTogglePreview("\\sub\\b");   // off: empty at once
    preview.OnFileNameChange("\\sub\\c");  // nothing while off
    preview.OnTogglePreview("\\sub\\c");   // on: the file selected now, without waiting
    EXPECT_EQ(pane.log, (std::vector<std::string>{"set \\a.png", "clear", "set \\sub\\b.png",
                                                  "clear", "set \\sub\\c.png"}));
}

TEST(FilePreview, WithoutAPreviewPathShowsTheSelectedFile) {
    RecordingPane pane;
    shell::CFilePreview preview(pane, {});
    preview.OnFileNameChange("\\img\\a.jpg");
    // An empty name must clear the pane, not set an empty path.
    preview.OnFileNameChange("");
    EXPECT_EQ(pane.log, (std::vector<std::string>{"set \\img\\a.jpg", "clear"}));
}

}  // namespace
