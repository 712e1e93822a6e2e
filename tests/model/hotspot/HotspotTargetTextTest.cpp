// The texts that name a hotspot's target beside its mark in the viewers, and the kinds'
// answers to the element visitors.

#include "model/CElementVisitor.h"
#include "model/CKindMaskVisitor.h"
#include "model/hotspot/CCompass.h"
#include "model/hotspot/CMapHotspot.h"
#include "model/hotspot/CSceneHotspot.h"
#include "resources/ResourceIds.h"
#include "tests/model/hotspot/HotspotTestSupport.h"

#include <functional>
#include <memory>

namespace {

using namespace hotspottest;

// A hotspot whose factory has already set its target, and the text that target should give while
// the hint is empty. The factory returns the concrete kind, which the std::function converts to a
// pointer to the base.
struct TextCase {
    const char* name;
    std::function<std::unique_ptr<CHotspotElement>()> make;
    std::string withoutHint;
};

class HotspotTargetText : public HotspotTest, public ::testing::WithParamInterface<TextCase> {};

// Reads the text twice on the same hotspot, before and after a hint is set. The hint takes the
// place of the target text and is not joined to it: scene_sound goes from bell.au to Mind the
// step. Map hotspots answer with an empty string both times.
TEST_P(HotspotTargetText, TheHintComesFirstThenTheTarget) {
    const TextCase& c = GetParam();
    const std::unique_ptr<CHotspotElement> hotspot = c.make();
    EXPECT_EQ(hotspot->GetTargetText(), c.withoutHint);
    hotspot->SetHint("Mind the step");
    // Decided by the class and not by the case, so a new case of a kind derived from CMapHotspot
    // is expected to stay empty without a change here.
    const bool mapItem = dynamic_cast<CMapHotspot*>(hotspot.get()) != nullptr;
    EXPECT_EQ(hotspot->GetTargetText(), mapItem ? "" : "Mind the step");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HotspotTargetText,
    ::testing::Values(TextCase{"scene_image",
                               [] {
                                   auto h = std::make_unique<CSceneImageHotspot>();
                                   // The stored path is looked up among the project's scenes and
                                   // gives the scene's name, Garden, instead of the file name
                                   // garden.jpg.
                                   h->SetImage(kGarden);
                                   return h;
                               },
                               "Garden"},
                      TextCase{"scene_image_of_no_scene",
                               [] {
                                   auto h = std::make_unique<CSceneImageHotspot>();
                                   // No scene of the fixture has this path; the text is then empty
                                   // and does not fall back to gone.jpg.
                                   h->SetImage("\\tour\\scenes\\gone.jpg");
                                   return h;
                               },
                               ""},
                      TextCase{"scene_sound",
                               [] {
                                   auto h = std::make_unique<CSceneSoundHotspot>();
                                   // For a sound the text is what follows the last backslash:
                                   // \tour\audio\bell.au gives bell.au, and the next case, with no
                                   // backslash, gives gong.au whole.
                                   h->SetSoundFile("\\tour\\audio\\bell.au");
                                   return h;
                               },
                               "bell.au"},
                      TextCase{"scene_sound_without_folder",
                               [] {
                                   auto h = std::make_unique<CSceneSoundHotspot>();
                                   h->SetSoundFile("gong.au");
                                   return h;
                               },
                               "gong.au"},
                      TextCase{"scene_tour",
                               [] {
                                   auto h = std::make_unique<CSceneTourHotspot>();
                                   h->SetTourPath("Garden path");
                                   return h;
                               },
                               "Garden path"},
                      TextCase{"scene_url",
                               [] {
                                   auto h = std::make_unique<CSceneUrlHotspot>();
                                   h->SetHref("http://example.com/");
                                   return h;
                               },
                               "http://example.com/"},
                      TextCase{"map_image",
                               [] {
                                   auto h = std::make_unique<CMapImageHotspot>();
                                   // The map cases set the same targets as the scene cases, so
                                   // their empty text comes from the kind of hotspot and not from
                                   // a missing target.
                                   h->SetImage(kGarden);
                                   return h;
                               },
                               ""},
                      TextCase{"map_sound",
                               [] {
                                   auto h = std::make_unique<CMapSoundHotspot>();
                                   h->SetSoundFile("\\tour\\audio\\bell.au");
                                   return h;
                               },
                               ""},
                      TextCase{"map_tour",
                               [] {
                                   auto h = std::make_unique<CMapTourHotspot>();
                                   h->SetTourPath("Garden path");
                                   return h;
                               },
                               ""},
                      TextCase{"map_url",
                               [] {
                                   auto h = std::make_unique<CMapUrlHotspot>();
                                   h->SetHref("http://example.com/");
                                   return h;
                               },
                               ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Remembers which operation a figure called.
class RecordingVisitor : public CElementVisitorTrue {
public:
    bool VisitSceneUrlHotspot(CSceneUrlHotspot* h) override { return Note("url", h); }
    bool VisitSceneTourHotspot(CSceneTourHotspot* h) override { return Note("tour", h); }
    bool VisitSceneSoundHotspot(CSceneSoundHotspot* h) override { return Note("sound", h); }
    bool VisitSceneImageHotspot(CSceneImageHotspot* h) override { return Note("image", h); }

    // Note appends to this, so a second call from one Accept would show as urlurl and fail the
    // comparison; it stays empty when none of the four operations ran.
    std::string called;
    const void* visited = nullptr;

private:
    bool Note(const char* name, const void* figure) {
        called += name;
        visited = figure;
        return true;
    }
};

// The hotspots are held by base pointer, so the operation noted shows that Accept itself picked
// the one for the concrete kind.
TEST_F(HotspotTest, SceneKindsVisitTheirOwnOperationMapItemsNone) {
    CSceneImageHotspot image;
    CSceneSoundHotspot sound;
    CSceneTourHotspot tour;
    CSceneUrlHotspot url;
    const std::vector<std::pair<CHotspotElement*, std::string>> scene = {
        {&image, "image"}, {&sound, "sound"}, {&tour, "tour"}, {&url, "url"}};
    for (const auto& [hotspot, name] : scene) {
        // A fresh visitor for each hotspot, because called grows from one visit to the next.
        RecordingVisitor visitor;
        EXPECT_TRUE(hotspot->Accept(visitor));
        EXPECT_EQ(visitor.called, name);
        // The visitor kept the address of the concrete object; the comparison needs the base
        // pointer to have that same address, as it does while the base lies at the start of the
        // object.
        EXPECT_EQ(visitor.visited, hotspot);
        CKindMaskVisitor mask;
        EXPECT_TRUE(hotspot->Accept(mask));
    }

    CMapImageHotspot mapImage;
    CMapSoundHotspot mapSound;
    CMapTourHotspot mapTour;
    CMapUrlHotspot mapUrl;
    CCompass compass;
    for (CHotspotElement* item :
         std::vector<CHotspotElement*>{&mapImage, &mapSound, &mapTour, &mapUrl, &compass}) {
        RecordingVisitor visitor;
        // Note returns true, so a false answer together with an empty name shows that Accept was
        // decided without the four scene operations. The compass answers as the map hotspots do.
        EXPECT_FALSE(item->Accept(visitor));
        EXPECT_EQ(visitor.called, "");
    }
}

}  // namespace
