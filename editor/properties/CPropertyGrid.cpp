#include "editor/properties/CPropertyGrid.h"

#include "core/CProgramSettings.h"
#include "core/MessageBoxes.h"
#include "editor/framework/CDrawingEditor.h"
#include "model/COlePicture.h"
#include "model/property/CPropItem.h"
#include "model/property/CPropValue.h"
#include "platform/gfx/DrawContext.h"
#include "platform/gfx/SystemColors.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ModalServices.h"
#include "resources/ResourceIds.h"

#include <algorithm>

namespace {

namespace gfx = platform::gfx;
using gfx::Rect;

constexpr gfx::Color kWhite = 0xFFFFFF;
constexpr gfx::Color kBlack = 0x000000;
constexpr gfx::Color kSelection = 0x6A240A;  // RGB(10, 36, 106)
constexpr gfx::Color kGridLine = 0xC8C8C9;   // RGB(201, 200, 200)
// The editor button sits 35 to 15 pixels left of the value column's edge, which lies the
// margin's width past the visible edge; a click from 30 pixels left of that edge opens it.
constexpr int kButtonLeft = 35;
constexpr int kButtonRight = 15;
constexpr int kButtonArea = 30;
// The read-only box leaves the button visible.
constexpr int kReadOnlyBoxInset = 20;
// A column drag leaves the value column wider than this.
constexpr int kMinimumValueWidth = 35;

void DrawCellText(gfx::DrawContext& dc, const Rect& cell, const std::string& text,
                  gfx::Color color) {
    dc.SetTextColor(color);
    dc.SetTextAlign(gfx::text_align::kLeft | gfx::text_align::kTop);
    dc.ExtTextOut({cell.left, cell.top}, gfx::text_out::kClipped, cell, text);
}

// What a file row chooses: a picture (with the dialog's preview) starts in the image folder, a
// sound in the sound folder, and the chosen file's folder becomes that start for next time.
enum class FileKind { Picture, Sound };

std::optional<std::string> ChooseFile(CDrawingEditor* editor, FileKind kind) {
    const bool picture = kind == FileKind::Picture;
    platform::ui::FileDialogRequest request;
    request.mode = platform::ui::FileDialogRequest::Mode::Open;
    using platform::resources::LoadString;
    if (picture) {
        request.title = LoadString(res::kStrPictureFileTitle);
        request.filters = {
            {LoadString(res::kStrPictureFilesFilter) + "(.jpg,.bmp,.gif)", "*.jpg;*.bmp;*.gif"}};
    } else {
        request.title = LoadString(res::kStrSoundFileTitle);
        request.filters = {{LoadString(res::kStrSoundFilesFilter) + "(.au)", "*.au"}};
    }
    if (picture) request.previewPath = [](const std::string& path) { return path; };
    platform::ui::ModalServices& modal =
        editor ? editor->Context().Modal() : platform::ui::CurrentModalServices();
    if (editor) {
        const CProgramSettings& settings = editor->Context().Settings();
        request.initialFolder = picture ? settings.GetImageFolder() : settings.GetSoundFolder();
    }
    const std::optional<std::vector<std::string>> chosen = modal.ShowFileDialog(request);
    if (!chosen || chosen->empty()) return std::nullopt;
    if (editor) {
        CProgramSettings& settings = editor->Context().Settings();
        if (picture)
            settings.SetImageFolder(chosen->front());
        else
            settings.SetSoundFolder(chosen->front());
    }
    return chosen->front();
}

}  // namespace

void CPropertyGrid::ResetSelection() {
    m_selectedRow = -1;
    m_editingRow = -1;
}

void CPropertyGrid::HideEditBox() {
    if (m_host) m_host->HideEditBox();
}

void CPropertyGrid::HideComboBox() {
    if (m_host) m_host->HideComboBox();
}

void CPropertyGrid::CommitInPlaceEdit() {
    if (m_editingRow < 0 || m_editingRow >= static_cast<int>(m_rows.size())) {
        m_editingRow = -1;
        HideComboBox();
        HideEditBox();
        return;
    }
    CPropItem& row = *m_rows[static_cast<std::size_t>(m_editingRow)];
    CPropValue* value = row.GetValue();
    switch (row.GetEditKind()) {
        case CPropItem::kEditBox:
            if (value && m_host) value->SetText(m_host->GetEditBoxText());
            HideEditBox();
            break;
        case CPropItem::kEditComboBox:
            if (m_host) {
                if (const std::optional<std::string> text = m_host->GetComboBoxSelection();
                    text && value)
                    value->SetText(*text);
            }
            HideComboBox();
            break;
        case CPropItem::kEditButton:
            HideEditBox();
            break;
        default:
            break;
    }
    m_editingRow = -1;
    ApplyToEditor();
}

void CPropertyGrid::SetClientWidth(int width) {
    m_labelWidth = width / 2;
    m_valueWidth = width / 2;
}

Rect CPropertyGrid::InPlaceRect(int row) const {
    const int y = kTop + row * kRowHeight;
    return {kLeftMargin + m_labelWidth + 2, y + 2, ValueRight() - kButtonRight, y + kRowHeight};
}

void CPropertyGrid::OnLButtonDown(int x, int y) {
    CommitInPlaceEdit();
    const int row = (y - kTop) / kRowHeight;
    const bool inRows = y >= kTop && row < static_cast<int>(m_rows.size());
    if (x < kLeftMargin) {
        if (inRows) ToggleGroup(row);
        Repaint();
        return;
    }
    if (x == kLeftMargin || !inRows) return;
    if (m_host) m_host->ShowDescription(m_rows[static_cast<std::size_t>(row)]->GetDescription());
    m_selectedRow = row;
    Repaint();
    if (x <= kLeftMargin + m_labelWidth + 2) {
        m_labelPressed = true;
        return;
    }
    OnValueClick(x, row);
}

void CPropertyGrid::OnMouseMove(int x, int y) {
    if (m_labelPressed && m_overSplitter) {
        if (x - 2 < kLeftMargin) return;
        const int labelWidth = x - kLeftMargin;
        const int valueWidth = m_labelWidth + m_valueWidth - labelWidth;
        if (valueWidth <= kMinimumValueWidth) return;
        m_labelWidth = labelWidth;
        m_valueWidth = valueWidth;
        Repaint();
        return;
    }
    const int splitter = kLeftMargin + m_labelWidth;
    const int bottom = kTop + static_cast<int>(m_rows.size()) * kRowHeight;
    m_overSplitter = Rect{splitter - 2, kTop - 2, splitter + 2, bottom}.Contains({x, y});
    if (m_host) m_host->SetSplitterCursor(m_overSplitter);
}

void CPropertyGrid::OnLButtonUp() {
    m_labelPressed = false;
    m_overSplitter = false;
}

void CPropertyGrid::OnValueClick(int x, int rowIndex) {
    CPropItem& row = *m_rows[static_cast<std::size_t>(rowIndex)];
    if (row.IsGroup()) return;
    if (row.IsReadOnly() && row.GetEditKind() != CPropItem::kEditButton) return;
    CPropValue& value = *row.GetValue();
    const Rect rect = InPlaceRect(rowIndex);
    switch (row.GetEditKind()) {
        case CPropItem::kEditBox:
            m_editingRow = rowIndex;
            if (m_host) m_host->ShowEditBox(rect, value.GetText(), false);
            return;
        case CPropItem::kEditComboBox:
            m_editingRow = rowIndex;
            if (m_host) {
                value.FillComboBox(m_host->GetComboBox());
                m_host->ShowComboBox(rect);
            }
            return;
        case CPropItem::kEditColorDialog: {
            platform::ui::ModalServices& modal =
                m_editor ? m_editor->Context().Modal() : platform::ui::CurrentModalServices();
            const std::optional<std::uint32_t> color =
                modal.ShowColorDialog(nullptr, value.GetColor());
            if (!color) return;
            value.SetColor(*color);
            if (m_editor) m_editor->Context().Settings().SetDefaultFontColor(*color);
            ApplyToEditor();
            Repaint();
            return;
        }
        case CPropItem::kEditButton:
            if (x < ValueRight() - kButtonArea) {
                if (!CPropValue::ShowsTextOnClick(value.GetKind())) return;
                m_editingRow = rowIndex;
                Rect box = rect;
                box.right -= kReadOnlyBoxInset;
                if (m_host) m_host->ShowEditBox(box, value.GetText(), true);
                return;
            }
            OpenButtonEditor(row);
            Repaint();
            ApplyToEditor();
            return;
        default:
            return;
    }
}

void CPropertyGrid::OpenButtonEditor(CPropItem& row) {
    CPropValue& value = *row.GetValue();
    switch (value.GetKind()) {
        case CPropValue::kEditorPictureFile: {
            if (row.IsReadOnly()) return;
            const std::optional<std::string> path = ChooseFile(m_editor, FileKind::Picture);
            if (!path) return;
            COlePicture picture;
            if (!picture.LoadFromFile(*path)) {
                MessageBoxById(res::kStrBadPictureCaption, res::kStrBadPictureText,
                               platform::ui::kMbIconError);
                return;
            }
            value.SetText(*path);
            return;
        }
        case CPropValue::kEditorSoundFile: {
            const std::optional<std::string> path = ChooseFile(m_editor, FileKind::Sound);
            if (path) value.SetText(*path);
            return;
        }
        default:
            // FIXME: the loading-screen, action, font, scene and view editors.
            return;
    }
}

void CPropertyGrid::ToggleGroup(int rowIndex) {
    if (rowIndex < 0 || rowIndex >= static_cast<int>(m_rows.size())) return;
    CPropItem& group = *m_rows[static_cast<std::size_t>(rowIndex)];
    if (!group.IsGroup()) return;
    const auto below = m_rows.begin() + rowIndex + 1;
    if (!group.IsExpanded()) {
        std::vector<CPropItem*> children;
        for (int i = 0; i < group.GetChildCount(); ++i) children.push_back(group.GetChild(i));
        m_rows.insert(below, children.begin(), children.end());
    } else {
        for (int i = 0; i < group.GetChildCount(); ++i) {
            const std::size_t next = static_cast<std::size_t>(rowIndex) + 1;
            if (next >= m_rows.size()) break;
            CPropItem& child = *m_rows[next];
            if (child.IsGroup() && child.IsExpanded()) {
                child.SetExpanded(false);
                const auto first = m_rows.begin() + static_cast<std::ptrdiff_t>(next) + 1;
                const auto count =
                    std::min<std::ptrdiff_t>(child.GetChildCount(), m_rows.end() - first);
                m_rows.erase(first, first + count);
            }
            m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(next));
        }
    }
    group.SetExpanded(!group.IsExpanded());
}

void CPropertyGrid::Draw(gfx::DrawContext& dc, gfx::Size client) const {
    gfx::DrawStateSaver saver(dc);
    const gfx::Color face = gfx::SystemColor(gfx::SysColor::Face3D);
    dc.SetBackgroundMode(gfx::BackgroundMode::Transparent);
    dc.FillRect({0, 0, client.width, client.height}, kWhite);
    dc.FillRect({0, 0, kLeftMargin + 1, client.height}, face);

    const int rows = static_cast<int>(m_rows.size());
    const int right = ValueRight();
    dc.SetPen({kGridLine, 1, gfx::PenStyle::Solid});
    for (int k = 0; k <= rows; ++k) {
        dc.MoveTo({kLeftMargin, kTop + k * kRowHeight});
        dc.LineTo({right, kTop + k * kRowHeight});
    }
    for (const int x : {kLeftMargin, kLeftMargin + m_labelWidth}) {
        dc.MoveTo({x, kTop});
        dc.LineTo({x, kTop + rows * kRowHeight});
    }

    const int t = (kRowHeight - dc.GetTextExtent("a").height) / 2;
    for (int i = 0; i < rows; ++i) {
        const CPropItem& row = *m_rows[static_cast<std::size_t>(i)];
        const int y = kTop + i * kRowHeight;
        const int bottom = y + kRowHeight;
        row.DrawExpander(dc, {2, y + t, kLeftMargin, y + t + kRowHeight});
        if (row.IsHeader()) {
            dc.FillRect({kLeftMargin, y, right - 2, bottom}, face);
            DrawCellText(dc, {kLeftMargin, y + t, right - 2, bottom}, row.GetLabel(), kBlack);
            continue;
        }
        const Rect label{kLeftMargin + 2, y + t, kLeftMargin + m_labelWidth, bottom};
        std::string text = row.GetLabel();
        const CPropGroupItem* parent = row.GetParent();
        if (row.IsVisible() && !row.IsGroup() && parent && !parent->IsHeader()) text = "  " + text;
        const bool selected = i == m_selectedRow;
        if (selected) dc.FillRect({label.left, y, label.right, bottom}, kSelection);
        DrawCellText(dc, label, text, selected ? kWhite : kBlack);
        dc.SetTextColor(kBlack);
        row.DrawValue(dc, {kLeftMargin + m_labelWidth + t, y + t, right, bottom});
        if (selected && !row.IsReadOnly() && row.GetEditKind() == CPropItem::kEditButton) {
            COlePicture button;
            if (button.LoadFromResource(res::kPropertyEditorButtonGif, "GIF"))
                button.Draw(dc, {right - kButtonLeft, y + t, right - kButtonRight, bottom}, 0, 0,
                            COlePicture::Stretch::Yes);
        }
    }
}

void CPropertyGrid::ApplyToEditor() {
    if (m_editor) m_editor->ApplyProperties();
}

void CPropertyGrid::Repaint() {
    if (m_host) m_host->InvalidateGrid();
}
