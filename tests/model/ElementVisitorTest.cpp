/*
 * Compares how three visitors answer a visit for each kind of element in a table, and checks that
 * the base figures do not dispatch to a visitor at all. Each table row holds a callable that
 * invokes one Visit method with a null element, so no control or hotspot has to be built. A
 * parameterised test runs each row against a fresh CElementVisitorTrue, CKindMaskVisitor and
 * CImageHotspotVisitor. The last test swaps in a counting visitor and calls Accept on a plain
 * element and on its proxy.
 */
#include "model/CElementVisitor.h"

#include "model/CImageHotspotVisitor.h"
#include "model/CKindMaskVisitor.h"
#include "model/figure/CElement.h"
#include "model/figure/CProxyFigure.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One visit per slot; the visitors answer without looking at the element.
struct KindCase {
    // Used as the test name, so it has to be unique in the table and made of letters, digits and
    // underscores, as GoogleTest requires.
    const char* name;
    std::function<bool(CElementVisitor&)> visit;
    bool mask;         // the kind-mask visitor's answer
    // Rows that leave this out expect true; only the URL, tour and sound hotspots set it to false.
    bool jump = true;  // the jump-hotspot visitor's answer
};

const std::vector<KindCase>& Kinds() {
    // Built on the first call, so the table does not depend on the order in which static objects
    // of different files are initialised.
    static const std::vector<KindCase> kinds = {
        {"scene_url_hotspot", [](CElementVisitor& v) { return v.VisitSceneUrlHotspot(nullptr); },
         true, false},
        {"scene_tour_hotspot", [](CElementVisitor& v) { return v.VisitSceneTourHotspot(nullptr); },
         true, false},
        {"scene_sound_hotspot",
         [](CElementVisitor& v) { return v.VisitSceneSoundHotspot(nullptr); }, true, false},
        {"scene_image_hotspot",
         [](CElementVisitor& v) { return v.VisitSceneImageHotspot(nullptr); }, true},
        {"viewer", [](CElementVisitor& v) { return v.VisitViewerControl(nullptr); }, true},
        {"thumbnail", [](CElementVisitor& v) { return v.VisitThumbnailControl(nullptr); }, true},
        {"text_link", [](CElementVisitor& v) { return v.VisitTextLinkControl(nullptr); }, false},
        {"statusbar", [](CElementVisitor& v) { return v.VisitStatusbarControl(nullptr); }, true},
        {"scene_description",
         [](CElementVisitor& v) { return v.VisitSceneDescriptionControl(nullptr); }, true},
        {"map", [](CElementVisitor& v) { return v.VisitMapControl(nullptr); }, true},
        {"listbox", [](CElementVisitor& v) { return v.VisitListboxControl(nullptr); }, true},
        {"label", [](CElementVisitor& v) { return v.VisitLabelControl(nullptr); }, false},
        {"image", [](CElementVisitor& v) { return v.VisitImageControl(nullptr); }, false},
        {"combobox", [](CElementVisitor& v) { return v.VisitComboboxControl(nullptr); }, true},
        {"window", [](CElementVisitor& v) { return v.VisitWindowControl(nullptr); }, true},
        {"button", [](CElementVisitor& v) { return v.VisitButtonControl(nullptr); }, false},
        {"agent_info", [](CElementVisitor& v) { return v.VisitAgentInfoControl(nullptr); }, true},
    };
    return kinds;
}

class VisitorKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(VisitorKind, TrueVisitorAcceptsEveryKindAndTheMaskRefusesTheSetKinds) {
    const KindCase& c = GetParam();
    CElementVisitorTrue all;
    CKindMaskVisitor mask;
    CImageHotspotVisitor jump;
    EXPECT_TRUE(c.visit(all));
    EXPECT_EQ(c.visit(mask), c.mask);
    EXPECT_EQ(c.visit(jump), c.jump);
}

INSTANTIATE_TEST_SUITE_P(Slots, VisitorKind, ::testing::ValuesIn(Kinds()),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts every visit.
class SpyVisitor : public CElementVisitorTrue {
public:
    // Every slot that has a row in Kinds() is overridden here. A slot left out would fall back to
    // CElementVisitorTrue and answer without being counted.
    bool VisitSceneUrlHotspot(CSceneUrlHotspot*) override { return Seen(); }
    bool VisitSceneTourHotspot(CSceneTourHotspot*) override { return Seen(); }
    bool VisitSceneSoundHotspot(CSceneSoundHotspot*) override { return Seen(); }
    bool VisitSceneImageHotspot(CSceneImageHotspot*) override { return Seen(); }
    bool VisitViewerControl(CViewerControl*) override { return Seen(); }
    bool VisitThumbnailControl(CThumbnailControl*) override { return Seen(); }
    bool VisitTextLinkControl(CTextLinkControl*) override { return Seen(); }
    bool VisitStatusbarControl(CStatusbarControl*) override { return Seen(); }
    bool VisitSceneDescriptionControl(CSceneDescriptionControl*) override { return Seen(); }
    bool VisitMapControl(CMapControl*) override { return Seen(); }
    bool VisitListboxControl(CListboxControl*) override { return Seen(); }
    bool VisitLabelControl(CLabelControl*) override { return Seen(); }
    bool VisitImageControl(CImageControl*) override { return Seen(); }
    bool VisitComboboxControl(CComboboxControl*) override { return Seen(); }
    bool VisitWindowControl(CWindowControl*) override { return Seen(); }
    bool VisitButtonControl(CButtonControl*) override { return Seen(); }
    bool VisitAgentInfoControl(CAgentInfoControl*) override { return Seen(); }

    int visits = 0;

private:
    // Answers true, so an Accept that passed the visitor's answer on would return true and fail
    // the test, apart from raising the count.
    bool Seen() {
        ++visits;
        return true;
    }
};

TEST(FigureAccept, BaseAcceptAnswersFalseWithoutCallingTheVisitor) {
    CElement element;
    std::unique_ptr<CProxyFigure> proxy = element.CreateProxy();
    SpyVisitor spy;
    CKindMaskVisitor mask;
    EXPECT_FALSE(element.Accept(spy));
    EXPECT_FALSE(proxy->Accept(spy));
    EXPECT_FALSE(element.Accept(mask));
    // One count covers both the element and the proxy, as they were given the same spy.
    EXPECT_EQ(spy.visits, 0);
}

}  // namespace
