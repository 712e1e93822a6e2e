#pragma once
// The publish page (template 206): the output kind, the local page, the FTP address line, the
// publish switches and the publish button, with the dialogs they open (FTP and e-mail
// settings, compression preview, pop-up window look). The page keeps no option of its own:
// LoadOptions fills the controls from the project's publish settings, SaveOptions writes them
// back (the rules are CPublishPageRules); the dialogs store into the settings on OK. The local
// page shows and takes the native path form.
//
// Before the page is created from its template (the page tests), Load and Save work on the
// page's state alone.

#include "editor/common/CEditorPage.h"
#include "editor/pages/publish/CPublishPageRules.h"
#include "resources/ResourceIds.h"

#include <utility>
#include <vector>

class wxButton;
class wxCheckBox;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;
class wxTreeCtrl;

class CPublishPage : public CEditorPage {
public:
    explicit CPublishPage(const CPageContext& context)
        : CEditorPage(context, res::kPublishPageTemplate, res::kPublishPageBanner) {}

    void SaveOptions();
    void LoadOptions();
    // The publish button: saves, then publishes through the shell, or shows the box for a
    // local page without a full path (62812/62813).
    void OnPublish();
    // The browse and FTP settings buttons, by the output radio checked now: for a local output
    // the page file dialog (a chosen path gets ".html" and its folder becomes the publish
    // folder), else the e-mail or the FTP settings dialog, modal.
    void BrowseOutput();
    // The compression button: the preview of the first BMP scene picture, or box 62667/62668
    // when it is no picture.
    void OnCompressionOptions();
    // The pop-up window button: the look dialog, modal.
    void OnPopupWindow();
    // The address line 1199 for the project's FTP settings.
    void UpdateFtpAddress();
    // The tree grows down with the frame, the headings' decorations across; the address line
    // takes the page's width to the right margin.
    void LayoutPage(const wxRect& rect, shell::FrameExcess excess) override;

    const PublishPageState& State() const { return m_state; }

protected:
    void OnPageCreated() override;

private:
    // The address as wide as the label shows it, shortened in its middle with the whole of it
    // as the label's tip where it is wider.
    void ShowFtpAddress();
    void ReadControls();
    void ShowState();
    void Choose(int output);

    PublishPageState m_state;
    bool m_created = false;
    wxRadioButton* m_local = nullptr;
    wxRadioButton* m_email = nullptr;
    wxRadioButton* m_ftp = nullptr;
    wxTextCtrl* m_outputPath = nullptr;
    wxButton* m_browse = nullptr;
    wxCheckBox* m_autorun = nullptr;
    wxCheckBox* m_openDir = nullptr;
    wxButton* m_ftpSettings = nullptr;
    wxStaticText* m_ftpAddress = nullptr;
    wxCheckBox* m_compressed = nullptr;
    wxButton* m_compressionOptions = nullptr;
    wxCheckBox* m_encrypt = nullptr;
    wxCheckBox* m_custApplet = nullptr;
    wxButton* m_popupWindow = nullptr;
    wxButton* m_publish = nullptr;
    wxTreeCtrl* m_tree = nullptr;
    wxRect m_treeDesign;
    wxRect m_ftpAddressDesign;
    std::vector<std::pair<wxWindow*, wxRect>> m_stretchedAcross;
};
