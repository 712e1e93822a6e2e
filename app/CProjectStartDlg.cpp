/*
 * Builds the start dialog, whose two tabs gather what is needed for a new project or for opening
 * an existing one. Each page fills its list from CProjectStartRules and puts the chosen path in a
 * text field, and that field is what OK reads back. OK passes the front page's values to the rules
 * and closes the dialog only when they return a choice, kept in m_choice. Cancel and Exit both end
 * the dialog with wxID_CANCEL, so m_exitRequested is what tells them apart.
 */
#include "app/CProjectStartDlg.h"

#include "core/CProgramSettings.h"
#include "core/FileHelpers.h"
#include "core/MessageBoxes.h"
#include "core/UserPaths.h"
#include "editor/common/CPicturePane.h"
#include "platform/fs/Path.h"
#include "platform/ui/ModalServices.h"
#include "platform/wx/WxResources.h"
#include "platform/xml/Exceptions.h"
#include "resources/ResourceIds.h"

#include <wx/bmpbuttn.h>
#include <wx/iconbndl.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

namespace {

using platform::ui::FileDialogRequest;

platform::ui::WindowHandle Handle(wxWindow* window) { return window; }

std::optional<std::string> AskForProject(wxWindow* owner, FileDialogRequest::Mode mode,
                                         const std::string& folder) {
    FileDialogRequest request;
    request.mode = mode;
    request.owner = Handle(owner);
    request.initialFolder = folder;
    // The pattern goes in twice: in the label for the user to read, and by itself for the dialog
    // to filter with.
    request.filters.emplace_back(bvwx::Utf8(bvwx::String(res::kStrProjectFilter)) + "(*.vtp)",
                                 "*.vtp");
    const auto chosen = platform::ui::CurrentModalServices().ShowFileDialog(request);
    // A cancelled dialog comes back as nullopt, on which both callers leave their path field as it
    // was.
    if (!chosen || chosen->empty()) {
        return std::nullopt;
    }
    return chosen->front();
}

std::string Text(const wxTextCtrl& field) { return bvwx::Utf8(field.GetValue()); }

// Both pages browse for a file with the picture every browse button of the program shows.
void SetBrowseFaces(wxBitmapButton& browse) {
    bvwx::SetButtonFaces(browse, res::kOpenFileUpBitmap, res::kOpenFileDownBitmap,
                         res::kOpenFileFocusBitmap, res::kOpenFileDisabledBitmap);
}

}  // namespace

CSkinListPage::CSkinListPage(wxWindow* parent, CProgramSettings& settings,
                             const std::string& skinFolder)
    : m_settings(settings),
      m_skinFolder(skinFolder) {
    bvwx::CreatePanel(*this, parent, res::kSkinListPageTemplate);
    m_list = &bvwx::Control<wxListBox>(*this, res::kSkinList);
    m_path = &bvwx::Control<wxTextCtrl>(*this, res::kNewProjectPath);
    // Row n of the list box is m_entries[n]. SkinPathOf and SkinPreviewOf are given the row
    // number, so sorting or filtering the list box alone would pick the wrong skin.
    m_entries = shell::CProjectStartRules::SkinEntries(bvwx::Utf8(bvwx::String(res::kStrNoSkin)),
                                                       m_skinFolder);
    for (const std::string& entry : m_entries) {
        m_list->Append(wxString::FromUTF8(entry));
    }
    // Selecting from code sends no wxEVT_LISTBOX, so OnSelChange does not run here, where
    // m_preview is not made yet.
    m_list->SetSelection(0);
    m_path->SetValue(wxString::FromUTF8(ShownPath(shell::CProjectStartRules::ProposeProjectPath(
        m_settings.GetProjectFolder(), bvwx::Utf8(bvwx::String(res::kStrNewProjectPrefix))))));
    // The pane takes over the rectangle the template reserves with a placeholder control. Both
    // have this page as parent, so the coordinates fit unchanged.
    m_preview =
        new CPicturePane(this, bvwx::Control(*this, res::kSkinListPreviewPlaceholder).GetRect());
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelChange(); });
    auto& browse = bvwx::Control<wxBitmapButton>(*this, res::kSkinListBrowse);
    SetBrowseFaces(browse);
    browse.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
}

std::string CSkinListPage::ProjectPath() const { return Text(*m_path); }

// With no row selected the path is empty, the value for which CProjectLifecycle::LoadNewProject
// loads no skin.
std::string CSkinListPage::SkinPath() const {
    const int selection = m_list->GetSelection();
    return selection == wxNOT_FOUND ? std::string()
                                    : shell::CProjectStartRules::SkinPathOf(m_skinFolder, m_entries,
                                                                            std::size_t(selection));
}

void CSkinListPage::OnSelChange() {
    const int selection = m_list->GetSelection();
    const auto preview = selection == wxNOT_FOUND
                             ? std::nullopt
                             : shell::CProjectStartRules::SkinPreviewOf(m_skinFolder, m_entries,
                                                                        std::size_t(selection));
    if (preview) {
        m_preview->SetPicture(*preview);
    } else {
        // Without this a skin that has no preview would keep showing the picture of the one
        // selected before.
        m_preview->ClearPicture();
    }
}

// The extension is ensured before the path is shown, so the user sees the name that OK will pass
// on. The project folder setting is only read here, while the browse button of the other page also
// changes it.
void CSkinListPage::OnBrowse() {
    if (const auto chosen =
            AskForProject(this, FileDialogRequest::Mode::Save, m_settings.GetProjectFolder())) {
        m_path->SetValue(wxString::FromUTF8(ShownPath(EnsureExtension(*chosen, ".vtp"))));
    }
}

CProjectListPage::CProjectListPage(wxWindow* parent, CProgramSettings& settings,
                                   const std::string& configPath,
                                   std::function<void()> closeProgram)
    : m_settings(settings) {
    bvwx::CreatePanel(*this, parent, res::kProjectListPageTemplate);
    m_list = &bvwx::Control<wxListBox>(*this, res::kProjectList);
    m_path = &bvwx::Control<wxTextCtrl>(*this, res::kOpenProjectPath);
    try {
        // When the read throws, the assignment does not happen and the loop below adds no rows.
        // The page is still finished, so a project can be typed in or browsed for.
        m_entries = shell::CProjectStartRules::ReadProjectList(configPath);
    } catch (const platform::xml::CXmlException&) {
        ShowError(kEm057, Handle(this));
    } catch (const platform::xml::CComError&) {
        ShowError(kEm058, Handle(this));
        // Called while the dialog is still being constructed, and construction goes on once it
        // returns, so closeProgram must not count on a finished dialog. It may be empty.
        if (closeProgram) closeProgram();
    } catch (const std::exception&) {
        ShowError(kEm059, Handle(this));
    }
    for (const shell::ProjectListEntry& entry : m_entries) {
        m_list->Append(wxString::FromUTF8(entry.name));
    }
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelChange(); });
    auto& browse = bvwx::Control<wxBitmapButton>(*this, res::kProjectListBrowse);
    SetBrowseFaces(browse);
    browse.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
}

std::string CProjectListPage::ProjectPath() const { return Text(*m_path); }

// Selecting a row only copies its path into the field. The user can still edit it, and OK takes
// the edited text.
void CProjectListPage::OnSelChange() {
    const int selection = m_list->GetSelection();
    if (selection != wxNOT_FOUND && std::size_t(selection) < m_entries.size()) {
        m_path->SetValue(wxString::FromUTF8(ShownPath(m_entries[std::size_t(selection)].path)));
    }
}

void CProjectListPage::OnBrowse() {
    if (const auto chosen =
            AskForProject(this, FileDialogRequest::Mode::Open, m_settings.GetProjectFolder())) {
        m_path->SetValue(wxString::FromUTF8(ShownPath(*chosen)));
        // Stored at once, so the setting keeps the new value even if the dialog is then cancelled.
        // It is handed the file's path, as in CProjectLifecycle::OpenProject.
        m_settings.SetProjectFolder(*chosen);
    }
}

CProjectStartDlg::CProjectStartDlg(wxWindow* parent, CProgramSettings& settings,
                                   const std::string& programFolder,
                                   shell::StartDialogWayOut wayOut,
                                   std::function<void()> closeProgram)
    : m_cancelAllowed(wayOut == shell::StartDialogWayOut::Cancel) {
    bvwx::CreateDialog(*this, parent, res::kStartDialogTemplate);
    wxIconBundle icons;
    for (unsigned id : {res::kSmallIcon, res::kLargeIcon}) {
        if (const std::optional<wxIcon> icon = bvwx::Icon(id)) {
            icons.AddIcon(*icon);
        }
    }
    SetIcons(icons);
    m_tabs = &bvwx::Control<wxNotebook>(*this, res::kStartTabs);
    m_skinPage = new CSkinListPage(m_tabs, settings, platform::fs::Join(programFolder, "skin"));
    // This constructor reads config.xml, so its error boxes appear before the dialog itself is
    // shown.
    m_projectPage = new CProjectListPage(
        m_tabs, settings, platform::fs::Join(programFolder, "config.xml"), std::move(closeProgram));
    // OnOK tells the pages apart by tab index, 0 for a new project and 1 for an existing one, so
    // the order of these two calls matters.
    m_tabs->AddPage(m_skinPage, bvwx::String(res::kStrStartTabNewProject), true);
    m_tabs->AddPage(m_projectPage, bvwx::String(res::kStrStartTabOpenProject), false);

    wxWindow& cancel = bvwx::Control(*this, wxID_CANCEL);
    wxWindow& exit = bvwx::Control(*this, res::kStartExitButton);
    // Exactly one of the two buttons is visible, depending on the way out the caller asked for.
    cancel.Show(m_cancelAllowed);
    exit.Show(!m_cancelAllowed);
    // Escape goes nowhere else: without Cancel it does nothing.
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE) {
            OnCancel();
            return;
        }
        // The hook sees keys before the focused control does. Without Skip the text fields and
        // lists would get no keyboard input.
        event.Skip();
    });
    // The close box follows the same rule as Escape: where Cancel is not allowed, the dialog stays
    // open.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    exit.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnExit(); });
}

void CProjectStartDlg::OnOK() {
    m_choice = m_tabs->GetSelection() == 1
                   ? shell::CProjectStartRules::AcceptOpenProject(m_projectPage->ProjectPath(),
                                                                  Handle(this))
                   : shell::CProjectStartRules::AcceptNewProject(
                         m_skinPage->ProjectPath(), m_skinPage->SkinPath(), Handle(this));
    // When the rules return nothing the dialog stays open, with the fields as the user left them,
    // for another try.
    if (m_choice) {
        EndModal(wxID_OK);
    }
}

void CProjectStartDlg::OnCancel() {
    if (m_cancelAllowed) {
        EndModal(wxID_CANCEL);
    }
}

void CProjectStartDlg::OnExit() {
    if (shell::CProjectStartRules::ConfirmExit(Handle(this))) {
        // Set before the dialog ends, so that the flag is already there for whoever gets
        // wxID_CANCEL from the modal loop.
        m_exitRequested = true;
        EndModal(wxID_CANCEL);
    }
}
