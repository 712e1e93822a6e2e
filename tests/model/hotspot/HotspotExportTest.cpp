// The nodes the hotspot kinds and the compass write into a project file, against hand-written
// fixtures.

#include "model/hotspot/CCompass.h"
#include "model/hotspot/CMapHotspot.h"
#include "model/hotspot/CSceneHotspot.h"
#include "tests/model/hotspot/HotspotTestSupport.h"

#include <functional>
#include <memory>

namespace {

using namespace hotspottest;

// Builds a hotspot of each kind, exports it through the scene or the map slot and compares the
// node with an XML fixture. Created repeats the creation tool's steps, and the factory in each
// case then sets the values that its fixture holds. The same hotspot is exported a second time
// through the opposite slot, which must give an empty node. A new kind needs a case here and a
// fixture file with the case's name.
template <class Kind>
std::unique_ptr<Kind> Created(int x, int y) {
    // The temporary prototype is gone after this line; the returned figure is independent of it.
    std::unique_ptr<CFigure> figure = Kind().CreateAt(x, y);
    // CreateAt hands back the base type. The cast is unchecked and relies on the figure having the
    // prototype's own class, and release passes ownership on so that the object is deleted once.
    std::unique_ptr<Kind> hotspot(static_cast<Kind*>(figure.release()));
    hotspot->InitNew();
    return hotspot;
}

// The name serves twice, as the test's suffix and as the fixture's file name, so renaming a case
// means renaming its file. The slot says which of the two exports is expected to hold the node.
struct ExportCase {
    const char* name;
    std::function<std::unique_ptr<CHotspotElement>()> make;
    enum Slot { Scene, Map } slot;
};

class HotspotExport : public HotspotTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(HotspotExport, WritesExactlyTheFixture) {
    const ExportCase& c = GetParam();
    const std::unique_ptr<CHotspotElement> hotspot = c.make();
    // GetNode is called on a temporary export element, so the Node must remain usable after that
    // wrapper is gone.
    const platform::xml::Node written = c.slot == ExportCase::Scene
                                            ? hotspot->ExportSceneHotspot(kProjectFile).GetNode()
                                            : hotspot->ExportMapHotspot(kProjectFile).GetNode();
    // Exactly one child: the kind's node.
    EXPECT_EQ(ChildNames(written).find(','), std::string::npos) << ChildNames(written);
    const platform::xml::Document fixture =
        platform::xml::Document::Parse(ReadFixture(std::string(c.name) + ".xml"));
    // Canon gives a node's contents without the node's own tag, so the root element's name in the
    // fixture is not compared.
    EXPECT_EQ(Canon(written), Canon(fixture.DocumentElement()));
    // The other slot stays empty, whatever the kind.
    const platform::xml::Node other = c.slot == ExportCase::Scene
                                          ? hotspot->ExportMapHotspot(kProjectFile).GetNode()
                                          : hotspot->ExportSceneHotspot(kProjectFile).GetNode();
    // A kind that wrote to both slots would pass the comparison above and fail here.
    EXPECT_EQ(other.ChildCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HotspotExport,
    ::testing::Values(ExportCase{"scene_image",
                                 [] {
                                     auto h = Created<CSceneImageHotspot>(5, 6);
                                     // The height becomes 30 while the width keeps its 22, so
                                     // exchanged values would not match the fixture.
                                     h->SetHeight(30);
                                     h->SetColor(0x123456);
                                     h->SetHint("Door");
                                     // This picture lies below the project's folder and the next
                                     // one outside it, so both forms of relative path are written.
                                     h->SetImagePath("\\tour\\img\\door.png");
                                     h->SetMOImage("\\shared\\over.png");
                                     h->SetVisible(false);
                                     // SetImage names what the hotspot shows, here the hall scene,
                                     // and is separate from the SetImagePath picture that draws
                                     // the hotspot itself.
                                     h->SetImage(kHall);
                                     // The move empties h and turns the pointer into one to the
                                     // base class, the type the case's factory returns.
                                     return std::unique_ptr<CHotspotElement>(std::move(h));
                                 },
                                 ExportCase::Scene},
                      ExportCase{"scene_sound",
                                 [] {
                                     auto h = Created<CSceneSoundHotspot>(5, 6);
                                     // The sound sits below the project's folder; the map case
                                     // uses one from elsewhere, so the two cover both forms of
                                     // path.
                                     h->SetSoundFile("\\tour\\audio\\bell.au");
                                     return std::unique_ptr<CHotspotElement>(std::move(h));
                                 },
                                 ExportCase::Scene},
                      ExportCase{"scene_tour",
                                 [] {
                                     // No setter is called, so this fixture pins down the values a
                                     // newly created tour hotspot writes.
                                     return std::unique_ptr<CHotspotElement>(
                                         Created<CSceneTourHotspot>(5, 6));
                                 },
                                 ExportCase::Scene},
                      ExportCase{"scene_url",
                                 [] {
                                     auto h = Created<CSceneUrlHotspot>(5, 6);
                                     // The ampersand has to be escaped in XML text; written bare,
                                     // it would start an entity reference.
                                     h->SetHref("http://example.com/?a=1&b=2");
                                     h->SetTarget(2);
                                     return std::unique_ptr<CHotspotElement>(std::move(h));
                                 },
                                 ExportCase::Scene},
                      ExportCase{"map_image",
                                 [] {
                                     auto h = Created<CMapImageHotspot>(1, 2);
                                     // The scene case sets the MOImage and this one the MDImage,
                                     // so each of the two gets a path while the other picture
                                     // paths here stay empty.
                                     h->SetMDImage("\\tour\\img\\down.png");
                                     h->SetVisible(false);
                                     h->SetImage(kHall);
                                     return std::unique_ptr<CHotspotElement>(std::move(h));
                                 },
                                 ExportCase::Map},
                      ExportCase{"map_sound",
                                 [] {
                                     auto h = Created<CMapSoundHotspot>(1, 2);
                                     h->SetSoundFile("\\elsewhere\\bell.au");
                                     return std::unique_ptr<CHotspotElement>(std::move(h));
                                 },
                                 ExportCase::Map},
                      ExportCase{"map_tour",
                                 [] {
                                     auto h = Created<CMapTourHotspot>(1, 2);
                                     // The tour is given as a name with a space in it, not as a
                                     // file path like the sounds.
                                     h->SetTourPath("Garden path");
                                     return std::unique_ptr<CHotspotElement>(std::move(h));
                                 },
                                 ExportCase::Map},
                      ExportCase{"map_url",
                                 [] {
                                     auto h = Created<CMapUrlHotspot>(1, 2);
                                     // Only the target is set, so the address is written as a new
                                     // hotspot has it.
                                     h->SetTarget(3);
                                     return std::unique_ptr<CHotspotElement>(std::move(h));
                                 },
                                 ExportCase::Map},
                      ExportCase{"compass",
                                 [] {
                                     auto c = Created<CCompass>(7, 8);
                                     c->SetLinkedPanorama(kHall);
                                     c->SetInitialAngle(-45);
                                     // The two angles differ in size and sign, so writing one in
                                     // the other's place would not match the fixture.
                                     c->SetCompassInitialAngle(90);
                                     return std::unique_ptr<CHotspotElement>(std::move(c));
                                 },
                                 ExportCase::Map}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
