// A required member that a file lacks makes its Get<X> fail with "Not found"; the late
// optional members answer Has<X> so that readers can fall back to defaults.

#include "tests/document/Fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace doctest {
namespace {

using platform::xml::CXmlException;
using platform::xml::Document;

// Treats the document's root element as a T record, so a case can consist of a bare Scene or Color
// fragment with no project around it. T appears only in the return type and cannot be deduced,
// hence the explicit On<CSceneType>(d) at the calls.
template <class T>
T On(const Document& document) {
    const CVirtualTourType root(document);
    return T(root, document.DocumentElement());
}

// Pairs a small XML text with the one getter call expected to fail on it. The getter's result is
// thrown away, since the call should not return.
struct MissingCase {
    const char* name;
    const char* xml;
    std::function<void(const Document&)> read;
};

class RequiredMemberMissing : public ::testing::TestWithParam<MissingCase> {};

// Parsing stays outside the try block, so a malformed fragment cannot be mistaken for the expected
// exception. FAIL() is reached when the getter returns normally, and an exception of another type
// leaves the handler unused and is reported by GoogleTest as a failure.
TEST_P(RequiredMemberMissing, GivesNotFound) {
    const Document document = Document::Parse(GetParam().xml);
    try {
        GetParam().read(document);
        FAIL() << "read a member that is not there";
    } catch (const CXmlException& e) {
        EXPECT_EQ(e.GetMessage(), "Not found");
        EXPECT_EQ(e.GetCode(), 0);
    }
}

// Apart from the empty Thumbnail, the fragments contain at least one other element, so the getter
// has to look for its own name and cannot just test for an empty parent. The Speed case shows that
// even a member with a Has method fails when it is fetched without asking first. The last two
// cases construct CConfigType and CVirtualTourType directly from the document, because these are
// root records and need no On<T>. To add a case, give it a unique name made of letters, digits and
// underscores, since it becomes the test name.
INSTANTIATE_TEST_SUITE_P(
    Members, RequiredMemberMissing,
    ::testing::Values(
        MissingCase{"scene_without_file_path",
                    "<Scene><SID>0</SID><SceneName>a</SceneName></Scene>",
                    [](const Document& d) { On<CSceneType>(d).GetFilePath(); }},
        MissingCase{"scene_with_viewer_option_without_speed",
                    "<Scene><ViewerOption>1</ViewerOption></Scene>",
                    [](const Document& d) { On<CSceneType>(d).GetSpeed(); }},
        MissingCase{"hotspot_without_visible",
                    "<Hotspot><Position><X>1</X><Y>2</Y></Position><Hint/></Hotspot>",
                    [](const Document& d) { On<CHotspotType>(d).GetVisible(); }},
        MissingCase{"color_without_blue", "<Color><Red>1</Red><Green>2</Green></Color>",
                    [](const Document& d) { On<CColorType>(d).GetBlue(); }},
        MissingCase{"size_without_width", "<Size><Height>3</Height></Size>",
                    [](const Document& d) { On<CSizeType>(d).GetWidth(); }},
        MissingCase{"font_without_italic", "<TextFont><Bold>true</Bold></TextFont>",
                    [](const Document& d) { On<CFontType>(d).GetItalic(); }},
        MissingCase{"window_without_waiting_image_color", "<Window><Title>t</Title></Window>",
                    [](const Document& d) { On<CWindowControlType>(d).GetWaitingImageColor(); }},
        MissingCase{"viewer_without_mask_image", "<Viewer><Position/></Viewer>",
                    [](const Document& d) { On<CViewerControlType>(d).GetMaskImage(); }},
        MissingCase{"thumbnail_without_scene_name_color", "<Thumbnail/>",
                    [](const Document& d) { On<CThumbnailControlType>(d).GetSceneNameColor(); }},
        MissingCase{"agent_info_without_fax", "<AgentInfo><Phone/></AgentInfo>",
                    [](const Document& d) { On<CAgentInfoControlType>(d).GetFax(); }},
        MissingCase{"statusbar_without_text_color", "<Statusbar><TextFont/></Statusbar>",
                    [](const Document& d) { On<CStatusbarControlType>(d).GetTextColor(); }},
        MissingCase{"label_without_text_align", "<LabelSet><Text>a</Text></LabelSet>",
                    [](const Document& d) { On<CLabelControlType>(d).GetTextAlign(); }},
        MissingCase{"text_link_without_action", "<TextLinkSet><Text>a</Text></TextLinkSet>",
                    [](const Document& d) { On<CTextLinkControlType>(d).GetAction(); }},
        MissingCase{"button_without_hint", "<ButtonSet><Text>a</Text></ButtonSet>",
                    [](const Document& d) { On<CButtonControlType>(d).GetHint(); }},
        MissingCase{"applet_option_without_title_drag_color",
                    "<AppletOption><TitleColor/></AppletOption>",
                    [](const Document& d) { On<CAppletOptionType>(d).GetTitleDragColor(); }},
        MissingCase{"publish_option_without_applet_option",
                    "<PublishOption><Encrypt>1</Encrypt></PublishOption>",
                    [](const Document& d) { On<CPublishOptionType>(d).GetAppletOption(); }},
        MissingCase{"ftp_without_password", "<Ftp><Host>h</Host></Ftp>",
                    [](const Document& d) { On<CFtpOptionType>(d).GetPassword(); }},
        MissingCase{"link_map_node_without_position",
                    "<LinkMapNode><FileName>a</FileName></LinkMapNode>",
                    [](const Document& d) { On<CLinkMapNodeType>(d).GetPosition(); }},
        MissingCase{"frame_without_file_name", "<FrameSet><Time>1</Time></FrameSet>",
                    [](const Document& d) { On<CFrameType>(d).GetFileName(); }},
        MissingCase{"config_without_file_mru", "<Config><Other/></Config>",
                    [](const Document& d) { CConfigType(d).GetFileMRU(); }},
        MissingCase{"skin_file_read_as_project",
                    "<Skin><Software>s</Software><Version>1</Version><Skin/></Skin>",
                    [](const Document& d) { CVirtualTourType(d).GetSceneSet(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The Has methods look at this particular document, while the static minimum counts describe the
// record type; a minimum of 0 is what marks a member as optional.
TEST(OptionalMembers, ProjectWithoutLinkMapOrPublishOptionAnswersHas) {
    const Document document = Document::Parse(
        "<VirtualTour><Software>s</Software><Version>1</Version><Skin/><SceneSet/></VirtualTour>");
    const CVirtualTourType root(document);
    EXPECT_FALSE(root.HasLinkMap());
    EXPECT_FALSE(root.HasPublishOption());
    EXPECT_TRUE(root.HasSceneSet());
    EXPECT_EQ(CVirtualTourType::GetLinkMapMinCount(), 0);
    EXPECT_EQ(CVirtualTourType::GetPublishOptionMinCount(), 0);
}

// InitialAngle is present and CompassInitialAngle is not, so the check also shows that the longer
// name is not satisfied by the shorter one. The scene has Speed without ViewerOption, which means
// the two are looked up independently.
TEST(OptionalMembers, OlderSceneAndCompassLackTheirLateMembers) {
    const Document scene =
        Document::Parse("<Scene><FilePath>a.jpg</FilePath><Speed>5</Speed></Scene>");
    EXPECT_FALSE(On<CSceneType>(scene).HasViewerOption());
    EXPECT_TRUE(On<CSceneType>(scene).HasSpeed());
    const Document compass =
        Document::Parse("<CompassHotspot><InitialAngle>9</InitialAngle></CompassHotspot>");
    EXPECT_FALSE(On<CCompassHotspotType>(compass).HasCompassInitialAngle());
    EXPECT_EQ(On<CCompassHotspotType>(compass).GetInitialAngle().GetValue(), 9);
}

// The root record accepts a file whose root element is not a project. Asking for the count gives 0
// for the missing scene set, where GetSceneSet() would throw, so a reader can use the count to
// tell the two kinds of file apart.
TEST(OptionalMembers, SkinFileReadAsProjectStillHasItsSkin) {
    const Document document = ParseFixture("skin_file.sk");
    const CVirtualTourType root(document);
    EXPECT_EQ(root.GetSkin().GetSkinElementCount(), 1);
    EXPECT_EQ(root.GetSceneSetCount(), 0);
}

// 2147483647 is 2^31 - 1, which stands for a member that may repeat without limit; a maximum of 1
// marks a single one. Required members have a minimum of 1. Window has 0 although a skin element
// needs some control, because the element may hold one of the other kinds instead.
TEST(MemberCounts, UnboundedIsTheLargestInt) {
    EXPECT_EQ(CFileMRUType::GetFilePathMaxCount(), 2147483647);
    EXPECT_EQ(CFileMRUType::GetFilePathMinCount(), 1);
    EXPECT_EQ(CSkinType::GetSkinElementMinCount(), 1);
    EXPECT_EQ(CSkinElementType::GetWindowMinCount(), 0);
    EXPECT_EQ(CPathType::GetFrameSetMinCount(), 1);
    EXPECT_EQ(CTourPathSetType::GetPathMaxCount(), 2147483647);
    EXPECT_EQ(CButtonControlType::GetSpeedMaxCount(), 1);
}

}  // namespace
}  // namespace doctest
