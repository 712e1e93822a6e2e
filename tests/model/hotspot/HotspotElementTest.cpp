// The common hotspot record, the left and top clamp, and what every hotspot kind shares.

#include "model/hotspot/CHotspotElement.h"

#include "model/figure/ElementExport.h"
#include "model/hotspot/CCompass.h"
#include "tests/model/hotspot/HotspotTestSupport.h"

#include <functional>
#include <memory>

namespace {

using namespace hotspottest;
using platform::xml::CXmlException;

// Checks what CHotspotElement gives its kinds: the record they save and load, the lower limit of 1
// on left and top, and creation from a prototype. Load reads the children of a CHotspotType node
// and throws when one is missing, so StoredRecord builds a complete node that the failure tests
// then cut down. Picture paths are stored relative to the project file and resolved again on
// loading, which is why Save and Load are both given kProjectFile. The tests use different
// concrete kinds because the behaviour is common to them.
class HotspotRecord : public HotspotTest {};

// A record as a file holds it: every child present, in the written order.
CHotspotType StoredRecord(int x, int y, int red) {
    CHotspotType node;
    CLocationType position = MakePosition(x, y);
    node.AddPosition(position);
    CSizeType size = MakeSize(40, 30);
    node.AddSize(size);
    // The colour is built channel by channel so that a test can store a red value beyond 255.
    CColorType color;
    color.AddRed(red);
    color.AddGreen(2);
    color.AddBlue(3);
    node.AddColor(color);
    node.AddHint("Stairs");
    CColorType hintColor = MakeColorType(0x010203);
    node.AddHintColor(hintColor);
    // One path goes down from the project's folder and the next goes up out of it; the empty
    // MDImage stands for no picture but must still be present.
    node.AddImage(".\\img\\a.png");
    node.AddMOImage("..\\b.png");
    node.AddMDImage("");
    // False is the opposite of a new hotspot's state, so a test can tell a loaded value from an
    // untouched one.
    node.AddVisible(false);
    return node;
}

TEST_F(HotspotRecord, SaveThenLoadGivesTheSameHotspotBack) {
    CSceneSoundHotspot saved;
    // Width and height differ, so exchanging them on the way out or in would show in the
    // rectangle.
    saved.SetRect(12, 34, 56, 78);
    saved.SetColor(0x123456);
    saved.SetHint("Bell");
    saved.SetHintColor(0xABCDEF);
    saved.SetImagePath("\\tour\\img\\bell.png");
    saved.SetMOImage("\\pictures\\over.png");
    saved.SetMDImage("");
    saved.SetVisible(false);
    CHotspotType node;
    saved.Save(node, kProjectFile);

    CSceneSoundHotspot loaded;
    loaded.Load(node, kProjectFile);
    EXPECT_EQ(loaded.GetRect(), saved.GetRect());
    EXPECT_EQ(loaded.GetColor(), 0x123456u);
    EXPECT_EQ(loaded.GetHint(), "Bell");
    EXPECT_EQ(loaded.GetHintColor(), 0xABCDEFu);
    EXPECT_EQ(loaded.GetImagePath(), "\\tour\\img\\bell.png");
    // A picture outside the project's folder comes back as the same path too.
    EXPECT_EQ(loaded.GetMOImage(), "\\pictures\\over.png");
    // An empty path stays empty and is not resolved into the project's folder.
    EXPECT_EQ(loaded.GetMDImage(), "");
    EXPECT_FALSE(loaded.IsVisible());
}

TEST_F(HotspotRecord, ANewHotspotWritesItsDefaultsInTheFileOrderWithHeightFirst) {
    CSceneImageHotspot hotspot;
    hotspot.SetRect(1, 1, 22, 30);
    CHotspotType node;
    hotspot.Save(node, kProjectFile);
    EXPECT_EQ(ChildNames(node.GetNode()),
              "Position,Size,Color,Hint,HintColor,Image,MOImage,MDImage,Visible");
    // The stored order is the reverse of SetRect's, which takes the width first; the unequal 22
    // and 30 catch a swap.
    EXPECT_EQ(ChildNames(node.GetSize().GetNode()), "Height,Width");
    EXPECT_EQ(node.GetSize().GetHeight().GetValue(), 30);
    EXPECT_EQ(node.GetSize().GetWidth().GetValue(), 22);
    EXPECT_EQ(Canon(node.GetColor().GetNode()), "<Red>255</Red><Green>0</Green><Blue>0</Blue>");
    EXPECT_EQ(Canon(node.GetHintColor().GetNode()),
              "<Red>255</Red><Green>255</Green><Blue>225</Blue>");
    // The stored text is compared, so writing the flag as 1 would fail.
    EXPECT_EQ(node.GetVisible().ToString(), "true");
    for (const std::string& text : {node.GetHint().GetValue(), node.GetImage().GetValue(),
                                    node.GetMOImage().GetValue(), node.GetMDImage().GetValue()})
        EXPECT_EQ(text, "");
}

TEST_F(HotspotRecord, LoadResolvesPathsAgainstTheFileAndMasksColourChannels) {
    CMapImageHotspot hotspot;
    hotspot.Load(StoredRecord(7, 9, 300), kProjectFile);
    // Position and size are stored separately, so the far edges are 7 + 40 = 47 and 9 + 30 = 39.
    EXPECT_EQ(hotspot.GetRect(), (platform::gfx::Rect{7, 9, 47, 39}));
    // Masking keeps the low eight bits, 300 - 256 = 44, and green stays 2 because nothing carries
    // over into it.
    EXPECT_EQ(hotspot.GetColor(), platform::gfx::Rgb(44, 2, 3));  // Red 300 is 44
    EXPECT_EQ(hotspot.GetHintColor(), 0x010203u);
    EXPECT_EQ(hotspot.GetHint(), "Stairs");
    EXPECT_EQ(hotspot.GetImagePath(), "\\tour\\img\\a.png");
    // The leading ".." climbs from the project's folder, \tour, to the root.
    EXPECT_EQ(hotspot.GetMOImage(), "\\b.png");
    EXPECT_EQ(hotspot.GetMDImage(), "");
    EXPECT_FALSE(hotspot.IsVisible());
}

TEST_F(HotspotRecord, AStoredPositionOfZeroLoadsAsOne) {
    CSceneUrlHotspot hotspot;
    // Loading applies the same lower limit as the setters, so both 0 and -4 become 1.
    hotspot.Load(StoredRecord(0, -4, 0), kProjectFile);
    EXPECT_EQ(hotspot.GetLeft(), 1);
    EXPECT_EQ(hotspot.GetTop(), 1);
}

TEST_F(HotspotRecord, AMissingVisibleThrowsAndKeepsWhatWasReadBeforeIt) {
    CHotspotType node = StoredRecord(7, 9, 1);
    node.RemoveVisible();
    CSceneTourHotspot hotspot;
    // Load does not roll back. A caller that catches the exception holds a partly filled hotspot
    // and should not treat it as unchanged.
    EXPECT_THROW(hotspot.Load(node, kProjectFile), CXmlException);
    EXPECT_EQ(hotspot.GetRect(), (platform::gfx::Rect{7, 9, 47, 39}));
    EXPECT_EQ(hotspot.GetHint(), "Stairs");
    EXPECT_EQ(hotspot.GetHintColor(), 0x010203u);
    EXPECT_TRUE(hotspot.IsVisible());  // not reached: still the initial value
}

TEST_F(HotspotRecord, EveryChildIsRequired) {
    // The list includes MDImage, which is empty in the stored record: an empty child is accepted,
    // a missing one is not.
    const std::vector<std::function<void(CHotspotType&)>> removals = {
        [](CHotspotType& n) { n.RemovePosition(); }, [](CHotspotType& n) { n.RemoveSize(); },
        [](CHotspotType& n) { n.RemoveColor(); },    [](CHotspotType& n) { n.RemoveImage(); },
        [](CHotspotType& n) { n.RemoveMOImage(); },  [](CHotspotType& n) { n.RemoveMDImage(); },
        [](CHotspotType& n) { n.RemoveHint(); },     [](CHotspotType& n) { n.RemoveHintColor(); },
        [](CHotspotType& n) { n.RemoveVisible(); }};
    for (std::size_t i = 0; i < removals.size(); ++i) {
        // A fresh node for each pass means exactly one child is missing at a time.
        CHotspotType node = StoredRecord(7, 9, 1);
        removals[i](node);
        CMapSoundHotspot hotspot;
        EXPECT_THROW(hotspot.Load(node, kProjectFile), CXmlException) << "child " << i;
    }
}

struct ClampCase {
    const char* name;
    int value;
    int expected;
};

class HotspotEdgeClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(HotspotEdgeClamp, LeftAndTopStayAtOneOrMore) {
    const ClampCase& c = GetParam();
    CMapUrlHotspot hotspot;
    // Starting from 10, which none of the cases expects, reveals a setter that ignores its value.
    hotspot.SetRect(10, 10, 22, 22);
    hotspot.SetLeft(c.value);
    hotspot.SetTop(c.value);
    EXPECT_EQ(hotspot.GetLeft(), c.expected);
    EXPECT_EQ(hotspot.GetTop(), c.expected);

    CSceneImageHotspot moved;
    moved.SetRect(10, 10, 22, 22);
    // The offset is chosen so that the move aims at the same value as the setters: for -7 it is
    // -17, and 10 - 17 = -7 is then raised to 1.
    moved.MoveBy(c.value - 10, c.value - 10);
    EXPECT_EQ(moved.GetLeft(), c.expected);
    EXPECT_EQ(moved.GetTop(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, HotspotEdgeClamp,
                         ::testing::Values(ClampCase{"zero", 0, 1}, ClampCase{"negative", -7, 1},
                                           ClampCase{"one", 1, 1}, ClampCase{"five", 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every hotspot kind and the compass, made from a prototype as the creation tools do.
struct KindCase {
    const char* name;
    // The case holds a factory and not an object, because gtest copies parameters and a unique_ptr
    // cannot be copied.
    std::function<std::unique_ptr<CHotspotElement>()> make;
    int createdSize;
};

class HotspotKind : public HotspotTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(HotspotKind, CreateAtGivesTheKindsSizeClampedAndClonesNothing) {
    const KindCase& c = GetParam();
    const std::unique_ptr<CHotspotElement> prototype = c.make();
    const std::unique_ptr<CFigure> created = prototype->CreateAt(0, 0);
    ASSERT_NE(created, nullptr);
    const CFigure& made = *created;
    const CHotspotElement& asked = *prototype;
    // On a reference to a polymorphic object typeid gives the dynamic type, so this compares the
    // concrete classes and not CFigure with CHotspotElement.
    EXPECT_EQ(typeid(made), typeid(asked));
    EXPECT_EQ(created->GetLeft(), 1);
    EXPECT_EQ(created->GetTop(), 1);
    EXPECT_EQ(created->GetWidth(), c.createdSize);
    EXPECT_EQ(created->GetHeight(), c.createdSize);
    // CloneAt answers null for these kinds, so code that clones figures has to check the result.
    EXPECT_EQ(created->CloneAt(5, 5), nullptr);
}

// The eight hotspot kinds start as squares of 22 and the compass as one of 32.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HotspotKind,
    ::testing::Values(
        KindCase{"scene_image", [] { return std::make_unique<CSceneImageHotspot>(); }, 22},
        KindCase{"scene_sound", [] { return std::make_unique<CSceneSoundHotspot>(); }, 22},
        KindCase{"scene_tour", [] { return std::make_unique<CSceneTourHotspot>(); }, 22},
        KindCase{"scene_url", [] { return std::make_unique<CSceneUrlHotspot>(); }, 22},
        KindCase{"map_image", [] { return std::make_unique<CMapImageHotspot>(); }, 22},
        KindCase{"map_sound", [] { return std::make_unique<CMapSoundHotspot>(); }, 22},
        KindCase{"map_tour", [] { return std::make_unique<CMapTourHotspot>(); }, 22},
        KindCase{"map_url", [] { return std::make_unique<CMapUrlHotspot>(); }, 22},
        KindCase{"compass", [] { return std::make_unique<CCompass>(); }, 32}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
