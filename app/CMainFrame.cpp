#include "app/CMainFrame.h"

#include "app/CClientView.h"
#include "app/CEditorApp.h"
#include "app/CLanguageMenu.h"
#include "app/CSplashWnd.h"
#include "platform/wx/WxResources.h"
#include "platform/wx/WxWindowShow.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"

#include <wx/display.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <vector>

namespace {

constexpr int kImageSize = 32;
const wxColour kMaskColour(255, 0, 255);

// The page toolbar's buttons that carry a text and stay down while their page is on show, by
// position in the toolbar template (separators count): the six page buttons, then preview and
// publish behind the separator at position 6, which the template keeps as it is.
struct ToolbarButton {
    int position;
    unsigned textId;
};
constexpr ToolbarButton kPageButtons[] = {
    {0, res::kStrToolbarSkin},          {1, res::kStrToolbarScenes},
    {2, res::kStrToolbarSceneSettings}, {3, res::kStrToolbarHotspots},
    {4, res::kStrToolbarTourPaths},     {5, res::kStrToolbarMap},
    {7, res::kStrToolbarPreview},       {8, res::kStrToolbarPublish},
};

const ToolbarButton* PageButtonAt(int position) {
    for (const ToolbarButton& button : kPageButtons) {
        if (button.position == position) {
            return &button;
        }
    }
    return nullptr;
}

// The image of one button out of a strip of 32 x 32 images, magenta transparent.
wxBitmap StripImage(const std::optional<wxBitmap>& strip, int index) {
    if (!strip || (index + 1) * kImageSize > strip->GetWidth()) {
        wxImage blank(kImageSize, kImageSize);
        blank.SetRGB(wxRect(0, 0, kImageSize, kImageSize), 192, 192, 192);
        return wxBitmap(blank);
    }
    wxImage image =
        strip->ConvertToImage().GetSubImage(wxRect(index * kImageSize, 0, kImageSize, kImageSize));
    image.SetMaskColour(kMaskColour.Red(), kMaskColour.Green(), kMaskColour.Blue());
    image.InitAlpha();
    return wxBitmap(image);
}

}  // namespace

CMainFrame::CMainFrame(const CPageContext& pages)
    : wxFrame(nullptr, wxID_ANY, wxString(), wxDefaultPosition,
              wxSize(shell::kDesignFrameWidth, shell::kDesignFrameHeight),
              wxDEFAULT_FRAME_STYLE | wxMAXIMIZE) {
    SetMenuBar(bvwx::LoadMenuBar(res::kMainFrameTemplate));
    m_clientView = new CClientView(this, pages, [this] { return GetFrameExcess(); });
    CreateToolbar();
    wxStatusBar* status = CreateStatusBar(1);
    const int widths[] = {-1};
    status->SetStatusWidths(1, widths);
    CSplashWnd::ShowSplashScreen(this);

    Bind(wxEVT_SIZE, &CMainFrame::OnSize, this);
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_MENU, &CMainFrame::OnLanguageCommand, this, cmd::kLanguageFirst, cmd::kLanguageLast);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateLanguageCommand, this, cmd::kLanguageFirst,
         cmd::kLanguageLast);
    Bind(wxEVT_MENU, &CMainFrame::OnCommand, this, bvwx::ToWxId(cmd::kFirstCommand),
         bvwx::ToWxId(cmd::kLastCommand));
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateCommand, this, bvwx::ToWxId(cmd::kFirstCommand),
         bvwx::ToWxId(cmd::kLastCommand));
}

void CMainFrame::CreateToolbar() {
    wxToolBar* bar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT);
    bar->SetToolBitmapSize(wxSize(kImageSize, kImageSize));
    const std::optional<wxBitmap> normal = bvwx::Bitmap(res::kToolbarBitmap);
    const std::optional<wxBitmap> disabled = bvwx::Bitmap(res::kToolbarDisabledBitmap);
    // The toolkit draws its own hover state, so res::kToolbarHotBitmap has no place to go here.
    const std::vector<bvwx::ToolbarEntry> entries =
        bvwx::LoadToolbarEntries(res::kMainFrameTemplate);
    int image = 0;
    int position = 0;
    for (const bvwx::ToolbarEntry& entry : entries) {
        if (entry.id == 0) {
            bar->AddSeparator();
            ++position;
            continue;
        }
        const ToolbarButton* page = PageButtonAt(position);
        const wxString label = page ? bvwx::String(page->textId) : wxString();
        bar->AddTool(bvwx::ToWxId(entry.id), label, StripImage(normal, image),
                     StripImage(disabled, image), page ? wxITEM_CHECK : wxITEM_NORMAL, entry.tip,
                     entry.tip);
        ++image;
        ++position;
    }
    bar->Realize();
}

CPageHostDlg& CMainFrame::GetPageHost() { return m_clientView->GetPageHost(); }

shell::FrameExcess CMainFrame::GetFrameExcess() const {
    const wxSize outer = GetSize();
    return shell::FrameExcessFor({outer.x, outer.y});
}

void CMainFrame::SetStatusPaneText(const wxString& text) {
    if (wxStatusBar* status = GetStatusBar()) {
        status->SetStatusText(text, 0);
        status->Update();
    }
}

void CMainFrame::ShutDown() {
    wxGetApp().SaveSettings();
    // The toolkit destroys the frame at its next idle time, and until then would still paint
    // what is invalid; the element services the pages draw with go as soon as this returns.
    // A hidden frame paints nothing.
    Hide();
    Destroy();
}

void CMainFrame::ShowMaximised() {
    Maximize(true);
#ifdef __WXGTK__
    // Under a window manager the toolkit holds a frame's first show back until the manager has
    // told it the size of its decoration, and meanwhile gives the window a 2 x 1 pixel size;
    // whatever ran in that time (the start dialog, the events of the wait below) had the frame
    // laid out at that size, its toolbar and buttons far under their minimum. A maximised
    // frame needs no decoration size to keep its own: it shows at once.
    m_deferShow = false;
#endif
    // The start dialog follows at once: it must find the frame on the screen, or a window
    // manager stacks the frame over it.
    bvwx::ShowOnScreen(*this);
    KeepMaximised();
    // A manager answers the maximise later; the dialog centres itself on the frame as the
    // frame is when the dialog shows. Without one the frame took the work area itself.
    bvwx::RunUntil([this] { return GetRect() == WorkArea(); });
}

void CMainFrame::KeepMaximised() {
    if (IsMaximized() || IsIconized()) {
        return;
    }
    Maximize(true);
    // Without a window manager nobody answers the request: take the work area ourselves.
    const wxRect area = WorkArea();
    if (GetRect() != area) {
        SetSize(area);
    }
}

wxRect CMainFrame::WorkArea() const {
    const int display = wxDisplay::GetFromWindow(this);
    return wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
}

bool CMainFrame::CoversWorkArea() const { return IsMaximized() || GetRect() == WorkArea(); }

void CMainFrame::OnSize(wxSizeEvent& event) {
    // The frame is never shown restored: a restore becomes a maximise again.
    if (IsShown() && !wxGetApp().IsShuttingDown()) {
        KeepMaximised();
    }
    event.Skip();
}

void CMainFrame::OnClose(wxCloseEvent& event) {
    if (wxGetApp().IsShuttingDown()) {
        event.Skip();
        return;
    }
    if (!wxGetApp().CloseProject()) {
        event.Veto();
        return;
    }
    wxGetApp().CloseMainWindow();
}

void CMainFrame::OnCommand(wxCommandEvent& event) {
    // The client view sees the command first; what it leaves goes to the command map.
    if (m_clientView->GetEventHandler()->ProcessEventLocally(event)) {
        return;
    }
    if (!wxGetApp().RunCommand(bvwx::FromWxId(event.GetId()))) {
        event.Skip();
    }
}

void CMainFrame::OnUpdateCommand(wxUpdateUIEvent& event) { wxGetApp().UpdateCommandUi(event); }

void CMainFrame::OnLanguageCommand(wxCommandEvent& event) {
    wxGetApp().OnLanguageCommand(event.GetId());
}

void CMainFrame::OnUpdateLanguageCommand(wxUpdateUIEvent& event) {
    UpdateLanguageItem(event, wxGetApp().GetLanguageManager());
}
