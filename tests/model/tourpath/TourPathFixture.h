#pragma once
// What the tour-path figures' tests share: fake services installed, the English library
// current, and the program-wide state the figures read (the grid's scale, the thumbnails flag,
// the registered properties windows) put back as start-up leaves it.

#include "model/CElementServices.h"
#include "model/tourpath/CFrameFigure.h"
#include "model/tourpath/CPathIconElement.h"
#include "model/tourpath/GridGeometry.h"
#include "platform/resources/ResourceLibrary.h"
#include "tests/model/support/EnglishLanguage.h"
#include "tests/model/support/FakeElementServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace modeltest {

class TourPathTest : public ::testing::Test {
protected:
    void TearDown() override {
        tourpath::ApplyZoomSetting(1);
        CFrameFigure::SetShowThumbnails(false);
        CFrameFigure::SetPropertyWnd(nullptr);
        CPathIconElement::SetPropertyWnd(nullptr);
    }

    static std::string Text(unsigned id) { return platform::resources::LoadString(id); }

    // A frame of the path in the row at top, one time step wide and a row high, listed.
    CFrameFigure& AddFrame(int left, int top, std::string scene = "\\tour\\hall.jpg") {
        auto frame = std::make_unique<CFrameFigure>(left, top, g_TimeStep, g_RowHeight);
        frame->SetSceneFile(std::move(scene));
        return static_cast<CFrameFigure&>(services.frames.Add(std::move(frame)));
    }
    // A path row of the given name at top, 120 pixels wide, listed.
    CPathIconElement& AddPath(std::string name, int top) {
        auto path = std::make_unique<CPathIconElement>();
        path->SetRect(0, top, 120, g_RowHeight);
        path->SetName(std::move(name));
        return static_cast<CPathIconElement&>(services.paths.Add(std::move(path)));
    }

    EnglishLanguage english;
    FakeElementServices services;
    ScopedElementServices installed{services};
};

}  // namespace modeltest
