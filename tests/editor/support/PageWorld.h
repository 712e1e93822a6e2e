#pragma once
// What a page window under test lives in: scripted surfaces and boxes installed, fake element
// services, an empty project with its settings and tool state, null viewers, the shell's and
// the other pages' fakes, and the page context over them. A page fixture derives from it next
// to its test base, so that all of it outlives the page and its frame.

#include "core/CProgramSettings.h"
#include "editor/common/CPageContext.h"
#include "editor/common/CToolState.h"
#include "model/CElementServices.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/ui/ScriptedSurfaces.h"
#include "project/CProject.h"
#include "tests/editor/support/EditorFakes.h"
#include "tests/model/support/FakeElementServices.h"

namespace editortest {

struct PageWorld {
    CPageContext Context() {
        return CPageContext(project, settings, tools, {&viewer, &viewer, &viewer}, boxes, shell,
                            pages);
    }

    platform::ui::ScriptedSurfaces surfaces;
    platform::ui::ScopedSurfaceServices installedSurfaces{surfaces};
    platform::ui::ScriptedModalServices boxes;
    platform::ui::ScopedModalServices installedBoxes{boxes};
    modeltest::FakeElementServices services;
    ScopedElementServices installedServices{services};
    CProject project;
    CProgramSettings settings;
    shell::CToolState tools;
    NullViewer viewer;
    FakeShell shell;
    FakePages pages;
};

}  // namespace editortest
