/*
 * Runs the publish page: where the tour is written, how it is packed, and the button that starts
 * publishing. The values live in m_state; ReadControls copies the controls into it, ShowState
 * copies it back, and CPublishPageRules decides what a choice allows and converts between the
 * state and the project's settings. Handlers that change the choice read first, apply the rule and
 * then show, so edits in progress survive. Several methods also work before the controls exist,
 * using m_state alone, and m_created tells the two cases apart.
 */
#include "editor/pages/publish/CPublishPage.h"

#include "core/CProgramSettings.h"
#include "core/FileHelpers.h"
#include "core/MessageBoxes.h"
#include "editor/common/CShellServices.h"
#include "editor/pages/publish/CCompressionPreviewDlg.h"
#include "editor/pages/publish/CEmailSettingsDlg.h"
#include "editor/pages/publish/CFtpSettingsDlg.h"
#include "editor/pages/publish/CPopupWindowDlg.h"
#include "model/COlePicture.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

namespace {

// What the author types or reads: the native form. A typed "/home/u/tour.html" is a full
// path; anything that is no native path stays as typed.
std::string ShownPath(const std::string& path) {
    // Empty and relative paths pass through unchanged, as does an absolute path that has no native
    // form.
    if (path.empty() || !platform::fs::IsAbsolute(path)) return path;
    const auto native = platform::fs::ToNative(path);
    return native ? native->string() : path;
}

// The reverse of ShownPath for what the author typed. The leading slash decides:
// "/home/u/tour.html" is converted to the program's own form, while "tour.html" is returned as it
// is.
std::string TypedPath(const std::string& text) {
    if (!text.starts_with('/')) return text;
    return platform::fs::FromNative(std::filesystem::path(text));
}

// One bitmap button of the page and the names of the pictures for its four states.
struct ButtonFace {
    int id;
    const char* up;
    const char* down;
    const char* focus;
    const char* disabled;
};
// The FTP settings button opens a file of settings too: the same faces as browse.
constexpr ButtonFace kButtons[] = {
    {res::kPublishBrowse, res::kOpenFileUpBitmap, res::kOpenFileDownBitmap,
     res::kOpenFileFocusBitmap, res::kOpenFileDisabledBitmap},
    {res::kPublishFtpSettings, res::kOpenFileUpBitmap, res::kOpenFileDownBitmap,
     res::kOpenFileFocusBitmap, res::kOpenFileDisabledBitmap},
    {res::kPublishCompressionOptions, res::kOptionUpBitmap, res::kOptionDownBitmap,
     res::kOptionFocusBitmap, res::kOptionDisabledBitmap},
    {res::kPublishPopupWindow, res::kSetFtpUpBitmap, res::kSetFtpDownBitmap,
     res::kSetFtpFocusBitmap, res::kSetFtpDisabledBitmap},
    {res::kPublishButton, res::kPublishUpBitmap, res::kPublishDownBitmap, res::kPublishFocusBitmap,
     res::kPublishDisabledBitmap},
};

}  // namespace

// Looks up the controls, records their design rectangles, dresses the buttons and binds the
// events, then loads the options. The rectangles must be taken before the first layout moves
// anything, since LayoutPage computes from them each time.
void CPublishPage::OnPageCreated() {
    m_local = &bvwx::Control<wxRadioButton>(*this, res::kPublishOutputLocal);
    m_email = &bvwx::Control<wxRadioButton>(*this, res::kPublishOutputEmail);
    m_ftp = &bvwx::Control<wxRadioButton>(*this, res::kPublishOutputFtp);
    m_outputPath = &bvwx::Control<wxTextCtrl>(*this, res::kPublishOutputPath);
    m_browse = &bvwx::Control<wxButton>(*this, res::kPublishBrowse);
    m_autorun = &bvwx::Control<wxCheckBox>(*this, res::kPublishAutorun);
    m_openDir = &bvwx::Control<wxCheckBox>(*this, res::kPublishOpenDir);
    m_ftpSettings = &bvwx::Control<wxButton>(*this, res::kPublishFtpSettings);
    m_ftpAddress = &bvwx::Control<wxStaticText>(*this, res::kPublishFtpAddress);
    m_ftpAddressDesign = m_ftpAddress->GetRect();
    m_compressed = &bvwx::Control<wxCheckBox>(*this, res::kPublishCompressed);
    m_compressionOptions = &bvwx::Control<wxButton>(*this, res::kPublishCompressionOptions);
    m_encrypt = &bvwx::Control<wxCheckBox>(*this, res::kPublishEncrypt);
    m_custApplet = &bvwx::Control<wxCheckBox>(*this, res::kPublishCustomApplet);
    m_popupWindow = &bvwx::Control<wxButton>(*this, res::kPublishPopupWindow);
    m_publish = &bvwx::Control<wxButton>(*this, res::kPublishButton);
    // The banner is not kept. Looking it up makes a template without it fail here, like one that
    // lacks any other control.
    bvwx::Control(*this, res::kPublishPageLowerBanner);

    auto& tree = bvwx::Control<wxTreeCtrl>(*this, res::kPublishTree);
    // The root item has an empty text; the named item is its child and is selected from the start.
    const wxTreeItemId hidden = tree.AddRoot("");
    tree.SelectItem(tree.AppendItem(hidden, bvwx::String(res::kStrPublishTreeRoot)));
    m_tree = &tree;
    m_treeDesign = tree.GetRect();
    for (int id : {res::kPublishUpperLine, res::kPublishUpperHeading, res::kPublishLowerLine,
                   res::kPublishLowerHeading}) {
        wxWindow& control = bvwx::Control(*this, id);
        m_stretchedAcross.emplace_back(&control, control.GetRect());
    }
    for (const ButtonFace& face : kButtons) {
        bvwx::SetButtonFaces(bvwx::Control<wxBitmapButton>(*this, face.id), face.up, face.down,
                             face.focus, face.disabled);
    }

    m_browse->SetToolTip(bvwx::String(res::kStrPublishTipBrowse));
    m_ftpSettings->SetToolTip(bvwx::String(res::kStrPublishTipFtp));
    m_compressionOptions->SetToolTip(bvwx::String(res::kStrPublishTipCompression));
    m_popupWindow->SetToolTip(bvwx::String(res::kStrPublishTipFtp));
    m_publish->SetToolTip(bvwx::String(res::kStrPublishTipPublish));

    m_local->Bind(wxEVT_RADIOBUTTON,
                  [this](wxCommandEvent&) { Choose(CPublishSettings::kOutputLocal); });
    m_email->Bind(wxEVT_RADIOBUTTON,
                  [this](wxCommandEvent&) { Choose(CPublishSettings::kOutputEmail); });
    m_ftp->Bind(wxEVT_RADIOBUTTON,
                [this](wxCommandEvent&) { Choose(CPublishSettings::kOutputFtp); });
    // This changes the button alone. m_state learns of it at the next ReadControls, which is why
    // that method also reads the enabled states.
    m_compressed->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        m_compressionOptions->Enable(m_compressed->IsChecked());
    });
    m_custApplet->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        m_popupWindow->Enable(m_custApplet->IsChecked());
    });
    m_browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { BrowseOutput(); });
    // BrowseOutput picks the dialog by the chosen output. The FTP dialog writes straight to the
    // project, so the address is rebuilt from there afterwards; after a Cancel it simply comes out
    // the same.
    m_ftpSettings->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        BrowseOutput();
        UpdateFtpAddress();
    });
    m_compressionOptions->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCompressionOptions(); });
    m_popupWindow->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPopupWindow(); });
    m_publish->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPublish(); });
    // Enter stores the controls; Escape leaves the page as it is.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
            SaveOptions();
            return;
        }
        if (event.GetKeyCode() == WXK_ESCAPE) return;
        // Without Skip the key would stop here, and the text box and the other controls would get
        // no typing.
        event.Skip();
    });
    // Set before LoadOptions, which would otherwise fill m_state but leave the controls unchanged.
    m_created = true;
    LoadOptions();
}

// Sizes are computed from the design rectangles and the frame's excess, not from the current
// sizes, so repeated layouts do not add up. A layout that comes before the controls exist stops
// after the base class's part.
void CPublishPage::LayoutPage(const wxRect& rect, shell::FrameExcess excess) {
    CEditorPage::LayoutPage(rect, excess);
    if (!m_created) return;
    m_tree->SetSize(platform::gfx::ToWxRect(shell::StretchRectByFrameExcess(
        platform::gfx::FromWxRect(m_treeDesign), excess, shell::Axes::Down)));
    for (auto& [control, design] : m_stretchedAcross) {
        control->SetSize(platform::gfx::ToWxRect(shell::StretchRectByFrameExcess(
            platform::gfx::FromWxRect(design), excess, shell::Axes::Across)));
    }
    // The address takes the page's width from just right of the FTP button, whose line it
    // belongs to, up to the margin the design leaves right of the headings.
    constexpr int kGap = 6;
    constexpr int kRightMargin = 10;
    wxRect address = m_ftpAddressDesign;
    // GetRight is the last pixel inside a rectangle, hence the + 1. With the button ending at
    // pixel 299 and a design left of 320, the address starts at min(320, 300 + 6) = 306. If its
    // design ends at 520 and the page is 800 wide, the width is max(520 - 306, 800 - 10 - 306) =
    // 484; on a page 500 wide it is max(214, 184) = 214, so the right edge does not move left of
    // the design.
    address.x = std::min(address.x, m_ftpSettings->GetRect().GetRight() + 1 + kGap);
    address.width = std::max(m_ftpAddressDesign.GetRight() + 1 - address.x,
                             GetClientSize().x - kRightMargin - address.x);
    m_ftpAddress->SetSize(address);
    // How much of the address fits depends on the new width, so it is shortened afresh after each
    // resize.
    ShowFtpAddress();
}

// Fits the address into its label. An address too wide for it loses its middle, which keeps the
// start and the end readable, and gets a tooltip with the full text; one that fits has no tooltip.
void CPublishPage::ShowFtpAddress() {
    const wxString whole = wxString::FromUTF8(m_state.ftpAddress);
    const int width = m_ftpAddress->GetClientSize().x;
    // Measured and shortened as typed: an "&" is a character of the address, no mnemonic.
    wxClientDC dc(m_ftpAddress);
    // Measuring needs the label's own font, or the width test would not match what the label
    // draws.
    dc.SetFont(m_ftpAddress->GetFont());
    const bool fits = dc.GetTextExtent(whole).x <= width;
    const wxString shown =
        fits ? whole
             : wxControl::Ellipsize(whole, dc, wxELLIPSIZE_MIDDLE, width, wxELLIPSIZE_FLAGS_NONE);
    // Escaping comes last. Done earlier, the doubled "&" would count towards the width, and the
    // shortening could cut a pair in two.
    m_ftpAddress->SetLabel(wxControl::EscapeMnemonics(shown));
    if (fits) {
        m_ftpAddress->UnsetToolTip();
    } else {
        m_ftpAddress->SetToolTip(whole);
    }
}

// Rebuilds the address from the project's FTP settings. Before the page exists it only updates
// m_state, and ShowState displays it later.
void CPublishPage::UpdateFtpAddress() {
    m_state.ftpAddress =
        CPublishPageRules::FtpAddress(Context().Project().GetPublishSettings().ftp);
    if (m_created) ShowFtpAddress();
}

// Fills the state from the project. The scenes' image paths are passed in scene order, along with
// the state held so far; the controls are read first so that this state is current.
void CPublishPage::LoadOptions() {
    std::vector<std::string> images;
    for (const auto& scene : Context().Project().GetScenes())
        images.push_back(scene->GetImagePath());
    if (m_created) ReadControls();
    m_state = CPublishPageRules::Load(Context().Project().GetPublishSettings(), images, m_state);
    ShowState();
}

// Before the page is created there is nothing to read, and the state is saved as it stands.
void CPublishPage::SaveOptions() {
    if (m_created) ReadControls();
    CPublishPageRules::Save(m_state, Context().Project().GetPublishSettings());
}

// Copies the controls into m_state, enabled states included, because the check box handlers switch
// buttons without touching the state. Fields with no line here, such as compressedEnabled and
// ftpAddress, keep their values.
void CPublishPage::ReadControls() {
    // Local is the fallback: it is chosen when neither of the other two buttons is set.
    m_state.output = m_email->GetValue() ? CPublishSettings::kOutputEmail
                     : m_ftp->GetValue() ? CPublishSettings::kOutputFtp
                                         : CPublishSettings::kOutputLocal;
    m_state.outputPath = TypedPath(bvwx::Utf8(m_outputPath->GetValue()));
    m_state.autorun = m_autorun->IsChecked();
    m_state.openDir = m_openDir->IsChecked();
    m_state.compressed = m_compressed->IsChecked();
    m_state.encrypt = m_encrypt->IsChecked();
    m_state.custApplet = m_custApplet->IsChecked();
    // The path box stands for the two check boxes beside it as well, since ShowState enables all
    // three from this one flag.
    m_state.localEnabled = m_outputPath->IsEnabled();
    m_state.browseEnabled = m_browse->IsEnabled();
    m_state.ftpEnabled = m_ftpSettings->IsEnabled();
    m_state.compressionOptionsEnabled = m_compressionOptions->IsEnabled();
    m_state.popupEnabled = m_popupWindow->IsEnabled();
}

// Copies m_state into the controls. Setting values from code sends no events here, so Choose is
// not entered again, and the enabled states have to be set explicitly instead of through the check
// box handlers.
void CPublishPage::ShowState() {
    if (!m_created) return;
    m_local->SetValue(m_state.output == CPublishSettings::kOutputLocal);
    m_email->SetValue(m_state.output == CPublishSettings::kOutputEmail);
    m_ftp->SetValue(m_state.output == CPublishSettings::kOutputFtp);
    m_outputPath->ChangeValue(wxString::FromUTF8(ShownPath(m_state.outputPath)));
    for (wxWindow* local : {static_cast<wxWindow*>(m_outputPath), static_cast<wxWindow*>(m_autorun),
                            static_cast<wxWindow*>(m_openDir)}) {
        local->Enable(m_state.localEnabled);
    }
    m_browse->Enable(m_state.browseEnabled);
    m_ftpSettings->Enable(m_state.ftpEnabled);
    m_autorun->SetValue(m_state.autorun);
    m_openDir->SetValue(m_state.openDir);
    m_compressed->SetValue(m_state.compressed);
    m_compressed->Enable(m_state.compressedEnabled);
    m_compressionOptions->Enable(m_state.compressionOptionsEnabled);
    m_encrypt->SetValue(m_state.encrypt);
    m_custApplet->SetValue(m_state.custApplet);
    m_popupWindow->Enable(m_state.popupEnabled);
    ShowFtpAddress();
}

// Reading first matters: ShowState rewrites the controls from m_state, so a path typed or a box
// ticked since the last read would be lost without it.
void CPublishPage::Choose(int output) {
    ReadControls();
    CPublishPageRules::ChooseOutput(m_state, output);
    ShowState();
}

// Opens the dialog that belongs to the chosen output: the e-mail settings, the FTP settings, or a
// save dialog for the local file. The first two store their own results in the project, so their
// return values are not needed. Without a created page the dialogs get no parent.
void CPublishPage::BrowseOutput() {
    if (m_created) ReadControls();
    wxWindow* parent = m_created ? this : nullptr;
    if (m_state.output == CPublishSettings::kOutputEmail) {
        CEmailSettingsDlg dialog(parent, Context().Project());
        dialog.ShowModal();
        return;
    }
    if (m_state.output == CPublishSettings::kOutputFtp) {
        CFtpSettingsDlg dialog(parent, Context());
        dialog.ShowModal();
        return;
    }
    platform::ui::FileDialogRequest request;
    request.mode = platform::ui::FileDialogRequest::Mode::Save;
    request.title = platform::resources::LoadString(res::kStrPublishPageDialogTitle);
    request.initialFolder = Context().Settings().GetPublishFolder();
    request.filters.emplace_back(
        platform::resources::LoadString(res::kStrPublishPageFilter) + "(*.html)", "*.html");
    request.overwritePrompt = true;
    const auto chosen = Context().Modal().ShowFileDialog(request);
    // A cancelled dialog, an empty list and an empty first name all leave the path as it was.
    if (!chosen || chosen->empty() || chosen->front().empty()) return;
    // The path changes in m_state and in the text box. The project receives it with the next
    // SaveOptions.
    m_state.outputPath = EnsureExtension(chosen->front(), ".html");
    Context().Settings().SetPublishFolder(m_state.outputPath);
    if (m_created) m_outputPath->ChangeValue(wxString::FromUTF8(ShownPath(m_state.outputPath)));
}

// The picture is loaded here just to test it, so that an unusable one gives a message instead of a
// preview with blank panes. The dialog loads the file again itself and writes the chosen quality
// to the project on OK.
void CPublishPage::OnCompressionOptions() {
    COlePicture picture;
    if (!picture.LoadFromFile(m_state.bmpImagePath) || !picture.IsValid()) {
        MessageBoxById(res::kStrBadPictureCaption, res::kStrBadPictureText,
                       platform::ui::kMbIconError);
        return;
    }
    CCompressionPreviewDlg dialog(m_created ? this : nullptr,
                                  Context().Project().GetPublishSettings(), m_state.bmpImagePath);
    dialog.ShowModal();
}

void CPublishPage::OnPopupWindow() {
    CPopupWindowDlg dialog(m_created ? this : nullptr, Context());
    dialog.ShowModal();
}

// Saves first, because the check reads the project's settings rather than the controls. When the
// output is not usable, a message is shown and nothing is published, but the saved options stay in
// the project.
void CPublishPage::OnPublish() {
    SaveOptions();
    if (!CPublishPageRules::HasUsableOutput(Context().Project().GetPublishSettings())) {
        MessageBoxById(res::kStrOutputPathCaption, res::kStrOutputPathText,
                       platform::ui::kMbIconError);
        return;
    }
    Context().Shell().Publish(PublishKind::Publish);
}
