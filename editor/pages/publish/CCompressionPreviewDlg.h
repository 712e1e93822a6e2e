#pragma once
// The compression preview (template 211): the project's first BMP scene picture side by side
// as it is and recompressed as JPEG at the quality slider's value (1 to 100, a tick every 5),
// so the author sees the loss before publishing. Dragging in either pane pans both by the same
// offset. Every slider notification, each step of a thumb drag included, rewrites the
// temporary JPEG at the new quality and reloads the compressed pane. OK stores the slider's
// value as CompressRate; Cancel stores nothing. The temporary JPEG stays in the user's
// temporary folder when the dialog closes.
//
// A source that is no picture leaves the compressed pane blank; the dialog still works.
// Made on the stack for one modal run; the settings must outlive it. UI thread only.

#include <wx/dialog.h>

#include <string>

class CImagePreviewPaneWnd;
struct CPublishSettings;
class wxSlider;
class wxStaticText;

class CCompressionPreviewDlg : public wxDialog {
public:
    // Throws bvwx::MissingResource when the library lacks template 211, 213 or one of their
    // controls, and platform::fs::IoError when no temporary file can be made.
    CCompressionPreviewDlg(wxWindow* parent, CPublishSettings& settings, std::string sourcePath);

    // Both panes show the picture from the offset, the compressed one first.
    void SetViewOffset(int x, int y);
    // The label: the quality and "%".
    void ShowQuality(int quality);

    // For tests.
    CImagePreviewPaneWnd& GetSourcePane() { return *m_sourcePane; }
    CImagePreviewPaneWnd& GetCompressedPane() { return *m_compressedPane; }
    const std::string& GetTemporaryPath() const { return m_temporaryPath; }
    // The quality of the last conversion.
    int GetConvertedQuality() const { return m_convertedQuality; }

private:
    void Convert(int quality);
    void OnSlider();
    void OnOk();

    CPublishSettings& m_settings;
    std::string m_sourcePath;
    std::string m_temporaryPath;
    int m_convertedQuality = 0;
    CImagePreviewPaneWnd* m_sourcePane = nullptr;
    CImagePreviewPaneWnd* m_compressedPane = nullptr;
    wxSlider* m_slider = nullptr;
    wxStaticText* m_label = nullptr;
};
