#pragma once
// What the project lifecycle asks of the windows around the one open project: the pages it
// commits and refreshes, the status pane, the title, the start dialog, and the shut-down.
// CEditorApp implements it over the page host and the main frame; CHeadlessProjectViews serves
// the test driver and the tests.

#include "app/CPageSwitcher.h"
#include "app/CProjectStartRules.h"
#include "editor/common/PageNumbers.h"

#include <optional>
#include <string>

namespace shell {

class CProjectViews {
public:
    virtual ~CProjectViews() = default;

    // The pages a save, comparison or load commits first (CPageSyncGuard).
    virtual CPageSet& Pages() = 0;
    // Switches to a page as the page commands do.
    virtual void ShowPage(Page page) = 0;

    // Called right before a loaded project (or skin) replaces the open one: every page editor's
    // selection, tools and clipboard and the hotspot canvas let go of the content that is about
    // to be freed.
    virtual void ReleaseProjectContent() = 0;
    virtual void ReleaseSkinContent() = 0;
    // After a project was loaded and swapped into the live document, in the loaders' order: the
    // one-per-skin flags take the kinds the load found, the scene list refills, the map page
    // shows the document's picture and lays it out, the skin page drops its selection, the
    // publish page fills its controls from the project, and the skin selection tool becomes
    // current.
    virtual void RefreshAfterProjectLoad() = 0;
    // After a skin was loaded: the one-per-skin flags follow the skin-control list, the skin
    // page's selection and tool, and the skin canvas repaints.
    virtual void RefreshAfterSkinLoad() = 0;

    // Pane 0 of the status bar.
    virtual void SetStatusText(const std::string& text) = 0;
    // The window title from the file name part of the project path (empty: the bare title).
    virtual void SetTitle(const std::string& fileName) = 0;
    // The orderly shut-down after a failure of the XML layer itself.
    virtual void CloseMainWindow() = 0;

    // Runs the start dialog; nullopt when it was cancelled or left through Exit.
    virtual std::optional<StartChoice> RunStartDialog(StartDialogWayOut wayOut) = 0;
};

}  // namespace shell
