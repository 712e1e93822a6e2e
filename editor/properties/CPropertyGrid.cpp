/*
 * Runs a two-column grid of property rows on top of a host that supplies the edit box, combo box,
 * tip timer and frames. A click first commits the open in-place edit, then toggles a group,
 * selects a row or opens the value's editor. Results are stored in the row's CPropValue, then
 * applied to the editor or to one figure. Rows are addressed by their index in m_rows, the flat
 * list of rows on show, which expanding and collapsing a group rewrites. Painting draws that list
 * into a frame and keeps a copy, over which the delayed label tip is drawn.
 */
#include "editor/properties/CPropertyGrid.h"

#include "core/CProgramSettings.h"
#include "core/MessageBoxes.h"
#include "editor/common/CPageContext.h"
#include "editor/framework/CDrawingEditor.h"
#include "editor/properties/CValueEditors.h"
#include "model/COlePicture.h"
#include "model/figure/CFigure.h"
#include "model/property/CPropItem.h"
#include "model/property/CPropValue.h"
#include "model/property/DisplayText.h"
#include "platform/gfx/DrawContext.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/SystemColors.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/text/NumberForms.h"
#include "platform/ui/ModalServices.h"
#include "project/CProject.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
// A label starts this far right of the column's edge.
constexpr int kLabelTextLeft = 2;

// The grid's font, the one a fresh draw context starts with.
const gfx::Font& LabelFont() {
    static const gfx::Font font;
    return font;
}

// The label column's text: a row of a group that is no category stands in by two blanks.
std::string DrawnLabel(const CPropItem& row) {
    const CPropGroupItem* parent = row.GetParent();
    if (row.IsVisible() && !row.IsGroup() && parent && !parent->IsHeader())
        return "  " + row.GetLabel();
    // Groups keep their plain label, and so does a row directly under a category.
    return row.GetLabel();
}

void DrawCellText(gfx::DrawContext& dc, const Rect& cell, const std::string& text,
                  gfx::Color color) {
    dc.SetTextColor(color);
    dc.SetTextAlign(gfx::text_align::kLeft | gfx::text_align::kTop);
    // Clipping to the cell keeps a long label from running into the value column.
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
    // Without an editor there are no settings either: the dialog then comes from the current modal
    // services, gets no start folder, and the choice is not remembered.
    platform::ui::ModalServices& modal =
        editor ? editor->Context().Modal() : platform::ui::CurrentModalServices();
    if (editor) {
        const CProgramSettings& settings = editor->Context().Settings();
        request.initialFolder = picture ? settings.GetImageFolder() : settings.GetSoundFolder();
    }
    const std::optional<std::vector<std::string>> chosen = modal.ShowFileDialog(request);
    // A cancelled dialog and an empty list both count as no choice, and the remembered folder
    // stays as it was.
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

// What the Delete key writes into a row of the reset kind, without resetting anything.
std::string ClearText(int resetKind) {
    using platform::resources::LoadString;
    if (resetKind == CPropItem::kResetDefaultImage) return LoadString(res::kStrDefaultImage);
    if (resetKind == CPropItem::kResetDefaultText) return LoadString(res::kStrEmptyValue);
    return {};
}

// A whole number of degrees cut toward zero; a value outside the int range (or none) stops at
// its end, 0 for NaN.
int TruncateDegrees(double degrees) {
    // NaN has to be caught first: the clamp would let it through, and converting it to int is
    // undefined.
    if (std::isnan(degrees)) return 0;
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    // Clamping comes before the cast because casting a double outside the int range is undefined.
    // So 359.9 gives 359, -0.5 gives 0 and 1e12 gives 2147483647.
    return static_cast<int>(std::clamp(std::trunc(degrees), kLow, kHigh));
}

// The ".htm" dialog of web page rows: no start folder, nothing remembered.
std::optional<std::string> ChooseWebPage(CDrawingEditor* editor) {
    platform::ui::FileDialogRequest request;
    request.mode = platform::ui::FileDialogRequest::Mode::Open;
    using platform::resources::LoadString;
    request.title = LoadString(res::kStrWebPageFileTitle);
    request.filters = {{LoadString(res::kStrWebPageFilesFilter) + "(.htm)", "*.htm;*.html"}};
    platform::ui::ModalServices& modal =
        editor ? editor->Context().Modal() : platform::ui::CurrentModalServices();
    const std::optional<std::vector<std::string>> chosen = modal.ShowFileDialog(request);
    if (!chosen || chosen->empty()) return std::nullopt;
    return chosen->front();
}

}  // namespace

void CPropertyGrid::ResetSelection() {
    m_selectedRow = -1;
    // An edit still open is dropped, not written: the next CommitEdit finds -1 and just hides the
    // controls.
    m_editingRow = -1;
    // The description told of the row that was selected, which may be another figure's.
    if (m_host) m_host->ShowDescription({});
}

void CPropertyGrid::HideEditBox() {
    if (m_host) m_host->HideEditBox();
}

void CPropertyGrid::HideComboBox() {
    if (m_host) m_host->HideComboBox();
}

void CPropertyGrid::CommitInPlaceEdit() { CommitEdit(nullptr); }

void CPropertyGrid::CommitInPlaceEditTo(CFigure* figure) { CommitEdit(figure); }

// Writes the open in-place editor's text into its row, then applies the properties to the given
// figure or, for null, through the editor. When no row is being edited, or the index lies past the
// end of the list, both controls are hidden and nothing is applied.
void CPropertyGrid::CommitEdit(CFigure* figure) {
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
            // The text is read before the box is hidden below, and a row without a value just
            // loses its box.
            if (value && m_host) value->SetText(m_host->GetEditBoxText());
            HideEditBox();
            break;
        case CPropItem::kEditComboBox:
            if (m_host) {
                // With nothing selected in the combo box the old value stays.
                if (const std::optional<std::string> text = m_host->GetComboBoxSelection();
                    text && value)
                    value->SetText(*text);
            }
            HideComboBox();
            break;
        // The box of a button row is shown read-only, so there is no text to write back.
        case CPropItem::kEditButton:
            HideEditBox();
            break;
        default:
            break;
    }
    // Cleared before the properties are applied, so a commit reached from there finds no edit open
    // and cannot write the same text twice.
    m_editingRow = -1;
    if (!figure) {
        ApplyToEditor();
    } else {
        // The Begin and End calls enclose the apply step here just as in ApplyToEditor; keep them
        // paired on both paths.
        BeginPictureCoordinates();
        figure->ApplyProperties();
        EndPictureCoordinates();
        // The figure was changed without going through the editor's own ApplyProperties, so the
        // editor is told to redraw here.
        if (m_editor) m_editor->Invalidate();
    }
    // The frame shown under the editor still holds the value before the edit.
    Repaint();
}

// Resets the selected row and returns its new text. Just rows with an editor button qualify; for
// another row, or with no selection, the result is an empty string and nothing is applied.
std::string CPropertyGrid::ClearSelectedValue() {
    if (m_selectedRow < 0 || m_selectedRow >= static_cast<int>(m_rows.size())) return {};
    CPropItem& row = *m_rows[static_cast<std::size_t>(m_selectedRow)];
    if (row.IsGroup() || row.GetEditKind() != CPropItem::kEditButton) return {};
    // A row that already shows the empty-value text is left alone, which saves a needless apply.
    if (row.GetText() == platform::resources::LoadString(res::kStrEmptyValue)) return {};
    std::string text = row.ResetValue();
    ApplyToEditor();
    Repaint();
    return text;
}

void CPropertyGrid::SetClientWidth(int width) {
    // A split the user dragged survives repeated calls with the same width. A new width discards
    // it and halves the columns again: 301 gives 150 and 150.
    if (width == m_clientWidth && m_splitDragged) return;
    if (width != m_clientWidth) m_splitDragged = false;
    m_clientWidth = width;
    // Half each: the value column so ends the margin's width past the visible edge, where the
    // editors are placed; a label that does not fit its half shows its tip.
    m_labelWidth = width / 2;
    m_valueWidth = width / 2;
}

Rect CPropertyGrid::InPlaceRect(int row) const {
    const int y = kTop + row * kRowHeight;
    // The editor starts 2 pixels past the column line and 2 below the row's top line, and its
    // right end matches the right side of the editor button.
    return {kLeftMargin + m_labelWidth + 2, y + 2, ValueRight() - kButtonRight, y + kRowHeight};
}

void CPropertyGrid::OnLButtonDown(int x, int y) {
    // Has to come before anything that changes m_rows or the selection, because the open edit is
    // known just by its row index.
    CommitInPlaceEdit();
    const int row = (y - kTop) / kRowHeight;
    // The test on y is needed besides the row number: integer division cuts toward zero, so a
    // click one pixel above kTop also gives row 0.
    const bool inRows = y >= kTop && row < static_cast<int>(m_rows.size());
    // A click in the margin works on the expander alone and leaves the selection and the
    // description as they are.
    if (x < kLeftMargin) {
        if (inRows) ToggleGroup(row);
        Repaint();
        return;
    }
    // The margin's border line belongs to neither column, and the space below the last row selects
    // nothing.
    if (x == kLeftMargin || !inRows) return;
    if (m_host) m_host->ShowDescription(m_rows[static_cast<std::size_t>(row)]->GetDescription());
    m_selectedRow = row;
    Repaint();
    // The 2 pixels past the column line count as label, so pressing on the right part of the
    // splitter band starts a drag and opens no editor.
    if (x <= kLeftMargin + m_labelWidth + 2) {
        m_labelPressed = true;
        return;
    }
    OnValueClick(x, row);
}

void CPropertyGrid::OnMouseMove(int x, int y) {
    // A column drag needs a press on the label side and a pointer that was last seen over the
    // splitter. This branch returns before m_overSplitter is worked out again, so the drag goes on
    // when the pointer leaves the narrow band.
    if (m_labelPressed && m_overSplitter) {
        if (x - 2 < kLeftMargin) return;
        const int labelWidth = x - kLeftMargin;
        // The two widths keep their sum. With 100 and 100, a label dragged to 150 leaves 50 for
        // the values; at 165 just 35 would be left, and the move is ignored.
        const int valueWidth = m_labelWidth + m_valueWidth - labelWidth;
        if (valueWidth <= kMinimumValueWidth) return;
        m_labelWidth = labelWidth;
        m_valueWidth = valueWidth;
        // Tells SetClientWidth to keep this split as long as the client width stays the same.
        m_splitDragged = true;
        Repaint();
        return;
    }
    ArmTip(x, y);
    const int splitter = kLeftMargin + m_labelWidth;
    const int bottom = kTop + static_cast<int>(m_rows.size()) * kRowHeight;
    m_overSplitter = Rect{splitter - 2, kTop - 2, splitter + 2, bottom}.Contains({x, y});
    if (m_host) m_host->SetSplitterCursor(m_overSplitter);
}

void CPropertyGrid::ArmTip(int x, int y) {
    if (x <= kLeftMargin || x >= kLeftMargin + m_labelWidth) {
        if (m_host) m_host->StopTipTimer(kTipTimer);
        // A tip exists just in the presented frame, so a repaint is what removes it once the
        // pointer has left the label column.
        Repaint();
        return;
    }
    // Above the first row the division would give 0 for small distances, hence the explicit -1.
    const int row = y < kTop ? -1 : (y - kTop) / kRowHeight;
    // Moving within one row does not restart the timer, so small movements do not put the tip off.
    if (row == m_tipRow) return;
    m_tipRow = row;
    if (row < 0 || row >= static_cast<int>(m_rows.size())) return;
    if (m_host) m_host->StopTipTimer(kTipTimer);
    m_tipText = m_rows[static_cast<std::size_t>(row)]->GetLabel();
    m_tipPoint = {kLeftMargin, row * kRowHeight + 1};
    if (m_host) m_host->StartTipTimer(kTipTimer, kTipDelayMs);
    // Wipes a tip still showing for the row the pointer came from.
    Repaint();
}

void CPropertyGrid::OnTimer(int id) {
    if (id != kTipTimer || !m_host) return;
    // The timer is stopped at its first tick, so each arming gives at most one tip.
    m_host->StopTipTimer(kTipTimer);
    // Before the first successful Paint there is no frame to draw a tip on.
    if (m_lastFrame.IsEmpty()) return;
    // Drawn over a copy: the next repaint presents the rows without it.
    gfx::Bitmap tipped = m_lastFrame;
    gfx::DrawContext dc(tipped);
    const std::string text = m_tipText + "   ";
    const gfx::Size extent = dc.GetTextExtent(text);
    // The three blanks count as part of the width. A label is thus taken as too long slightly
    // before it is really cut off; one that fits gets no tip.
    if (extent.width <= m_labelWidth - 1) return;
    dc.SetBackgroundColor(kTipBackColor);
    dc.SetBackgroundMode(gfx::BackgroundMode::Opaque);
    // The context's own pen and brush: a black frame filled white, the text on the tip colour.
    dc.Rectangle({m_tipPoint.x - 1, m_tipPoint.y - 1, m_tipPoint.x + extent.width + 3,
                  m_tipPoint.y + extent.height + 1});
    dc.TextOut(m_tipPoint, text);
    m_host->PresentFrame(tipped);
}

// Draws the grid into a frame made by the host and returns it, or nothing when there is no host or
// no frame could be made.
std::optional<gfx::Bitmap> CPropertyGrid::Paint(gfx::Size client) {
    if (!m_host) return std::nullopt;
    std::optional<gfx::Bitmap> frame = m_host->MakeFrame(client);
    if (!frame) {
        if (!m_outOfMemoryShown) {
            // Set before the message is shown, so that a paint arriving while it is open does not
            // bring up another. The next frame that succeeds clears the flag, and a later shortage
            // is reported again.
            m_outOfMemoryShown = true;
            ShowOutOfMemory();
        }
        return std::nullopt;
    }
    m_outOfMemoryShown = false;
    gfx::DrawContext dc(*frame);
    Draw(dc, client);
    // OnTimer draws the tip over this copy without running Draw again.
    m_lastFrame = *frame;
    return frame;
}

void CPropertyGrid::OnLButtonUp() {
    // Clearing both flags ends a column drag; the next mouse move works out afresh whether the
    // pointer is over the splitter.
    m_labelPressed = false;
    m_overSplitter = false;
}

void CPropertyGrid::OnValueClick(int x, int rowIndex) {
    CPropItem& row = *m_rows[static_cast<std::size_t>(rowIndex)];
    if (row.IsGroup()) return;
    // Read-only rows with a button go on, because their text can still be shown and
    // OpenButtonEditor checks the flag for the kinds that need it.
    if (row.IsReadOnly() && row.GetEditKind() != CPropItem::kEditButton) return;
    CPropValue& value = *row.GetValue();
    const Rect rect = InPlaceRect(rowIndex);
    switch (row.GetEditKind()) {
        case CPropItem::kEditBox:
            // Set just for editors that stay open after this call, so that the next commit knows
            // which row to write. The dialogs below finish within the call and leave it alone.
            m_editingRow = rowIndex;
            if (m_host) m_host->ShowEditBox(rect, value.GetText(), CPropItem::ReadOnly::No);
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
            // A cancelled dialog leaves the value, the default font colour and the editor
            // untouched.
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
                // Nothing will be written from this read-only box, but the commit needs the index
                // to find the row and hide it.
                m_editingRow = rowIndex;
                Rect box = rect;
                // The box ended 15 pixels left of ValueRight(); 20 less makes it end at 35, which
                // is the button's left side.
                box.right -= kReadOnlyBoxInset;
                if (m_host)
                    m_host->ShowEditBox(box, ShownValueText(value.GetKind(), value.GetText()),
                                        CPropItem::ReadOnly::Yes);
                return;
            }
            OpenButtonEditor(row);
            Repaint();
            // Runs after a cancelled dialog too, since OpenButtonEditor does not tell the outcome;
            // the values are then applied unchanged.
            ApplyToEditor();
            return;
        default:
            return;
    }
}

// Picks the dialog by the kind of the value. File and font dialogs are handled here, while kinds
// that need the project's own editors go on to OpenValueEditor. A cancelled dialog leaves the
// value as it was.
void CPropertyGrid::OpenButtonEditor(CPropItem& row) {
    CPropValue& value = *row.GetValue();
    switch (value.GetKind()) {
        case CPropValue::kEditorPictureFile: {
            if (row.IsReadOnly()) return;
            const std::optional<std::string> path = ChooseFile(m_editor, FileKind::Picture);
            if (!path) return;
            COlePicture picture;
            // The picture is loaded just as a trial and then dropped. The path is stored after it
            // has loaded, so an unreadable file keeps the previous value.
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
        case CPropValue::kEditorWebPageFile: {
            const std::optional<std::string> path = ChooseWebPage(m_editor);
            if (path) value.SetText(*path);
            return;
        }
        case CPropValue::kEditorFont:
            EditFont(value);
            return;
        case CPropValue::kEditorView:
            // Read-only stops the view kind here; the kinds below share the call without that
            // test.
            if (row.IsReadOnly()) return;
            [[fallthrough]];
        case CPropValue::kEditorLoadingScreen:
        case CPropValue::kEditorAction:
        case CPropValue::kEditorScene:
        case CPropValue::kEditorSceneOrNone:
            OpenValueEditor(row);
            return;
        default:
            return;
    }
}

void CPropertyGrid::EditFont(CPropValue& value) {
    platform::ui::ModalServices& modal =
        m_editor ? m_editor->Context().Modal() : platform::ui::CurrentModalServices();
    // The dialog works in tenths of a point as the value does, so an unchanged 9.5 pt stays.
    const CFontInfo current = value.GetFont();
    platform::ui::FontChoice initial;
    initial.faceName = current.GetFaceName();
    initial.sizeTenths = current.GetSize();
    initial.bold = current.IsBold();
    initial.italic = current.IsItalic();
    const std::optional<platform::ui::FontChoice> chosen = modal.ShowFontDialog(nullptr, initial);
    if (!chosen) return;
    // Starts from a fresh CFontInfo instead of the current one, so just what the dialog returned
    // is carried over and an underline is switched off.
    CFontInfo font;
    font.SetBold(chosen->bold);
    font.SetItalic(chosen->italic);
    font.SetSize(chosen->sizeTenths);
    font.SetName(chosen->faceName);
    font.SetUnderline(false);
    value.SetFont(font);
    // The chosen font also becomes the default font in the settings; a cancelled dialog has
    // returned before this.
    if (m_editor) m_editor->Context().Settings().SetDefaultFont(font);
}

void CPropertyGrid::OpenValueEditor(CPropItem& row) {
    if (!m_editor) return;
    CValueEditors* editors = m_editor->Context().ValueEditors();
    // Without an editor or its value editors the button does nothing for these kinds.
    if (!editors) return;
    const CProject& project = m_editor->Context().Project();
    CPropValue& value = *row.GetValue();
    switch (value.GetKind()) {
        case CPropValue::kEditorLoadingScreen: {
            // The fields go in as a copy and come back as a whole, so cancelling cannot leave the
            // value half changed.
            const std::optional<LoadingScreenFields> edited = editors->EditLoadingScreen(
                {value.GetWaitingImage(), value.GetWaitingColor(), value.GetProgressBarX(),
                 value.GetProgressBarY(), value.GetProgressBarWidth(),
                 value.GetProgressBarHeight()});
            if (!edited) return;
            value.SetWaitingImage(edited->waitingImage);
            value.SetWaitingColor(edited->waitingColor);
            value.SetProgressBarX(edited->x);
            value.SetProgressBarY(edited->y);
            value.SetProgressBarWidth(edited->width);
            value.SetProgressBarHeight(edited->height);
            return;
        }
        case CPropValue::kEditorAction: {
            const std::optional<ActionFields> edited = editors->EditAction(
                {value.GetActionKind(), value.GetString(), value.GetHref(), value.GetTargetKind()});
            if (!edited) return;
            value.SetActionKind(edited->actionKind);
            value.SetString(edited->imagePath);
            value.SetHref(edited->href);
            value.SetTargetKind(edited->targetKind);
            // The row's text is derived from the fields just stored and must be renewed with them.
            // The lambda lets the text function turn a scene path into its name in this project.
            value.SetText(ActionTargetText(
                edited->imagePath, edited->actionKind, edited->href,
                [&project](const std::string& path) { return project.GetSceneName(path); }));
            return;
        }
        case CPropValue::kEditorScene:
        case CPropValue::kEditorSceneOrNone: {
            const bool panoramas = value.GetKind() == CPropValue::kEditorSceneOrNone;
            const std::optional<std::string> path = editors->PickScene(
                value.GetString(), panoramas ? SceneListKind::PanoramasOnly : SceneListKind::All);
            if (!path) return;
            // The string holds the scene's path, while the text holds what the row displays. For
            // an empty path the text is the empty-value wording in the panorama list, otherwise
            // the one belonging to the row's reset kind.
            value.SetString(*path);
            if (!path->empty())
                value.SetText(project.GetSceneName(*path));
            else if (panoramas)
                value.SetText(platform::resources::LoadString(res::kStrEmptyValue));
            else
                value.SetText(ClearText(row.GetResetKind()));
            return;
        }
        case CPropValue::kEditorView: {
            ViewRequest request;
            request.compassImage = value.GetMarkerImage();
            request.mapLeft = value.GetMarkerX();
            request.mapTop = value.GetMarkerY();
            request.angle = static_cast<float>(value.GetAngle());
            request.scenePath = value.GetString();
            // The pan angle is kept as the row's text, so it is parsed back into a number for the
            // request.
            request.pan = platform::text::ParseInt32Prefix(value.GetText());
            const std::optional<ViewChoice> chosen = editors->EditView(request);
            if (!chosen) return;
            // Both angles are stored as whole degrees: a pan of 45.7 becomes the text 45, and
            // -45.7 becomes -45.
            value.SetText(platform::text::FormatInteger(TruncateDegrees(chosen->pan)));
            value.SetAngle(TruncateDegrees(chosen->angle));
            return;
        }
        default:
            return;
    }
}

// Opens or closes the group at the given index by adding its children to m_rows right below it or
// taking them out. Rows that are no group, and indexes outside the list, are ignored.
void CPropertyGrid::ToggleGroup(int rowIndex) {
    if (rowIndex < 0 || rowIndex >= static_cast<int>(m_rows.size())) return;
    CPropItem& group = *m_rows[static_cast<std::size_t>(rowIndex)];
    if (!group.IsGroup()) return;
    const auto below = m_rows.begin() + rowIndex + 1;
    if (!group.IsExpanded()) {
        std::vector<CPropItem*> children;
        // Just the direct children are added, in their own order; a group among them brings its
        // rows in when it is toggled itself.
        for (int i = 0; i < group.GetChildCount(); ++i) children.push_back(group.GetChild(i));
        m_rows.insert(below, children.begin(), children.end());
    } else {
        // Each pass removes the row right below the group, so the index stays the same while later
        // rows move up. Take a group at 2 with child A at 3, A's two children at 4 and 5, and
        // child B at 6. The first pass erases 4 and 5, then 3; B now sits at 3 and goes in the
        // second pass.
        for (int i = 0; i < group.GetChildCount(); ++i) {
            const std::size_t next = static_cast<std::size_t>(rowIndex) + 1;
            if (next >= m_rows.size()) break;
            CPropItem& child = *m_rows[next];
            if (child.IsGroup() && child.IsExpanded()) {
                // The child is marked closed because its rows leave the list; otherwise reopening
                // the outer group would show it as expanded with nothing below it.
                child.SetExpanded(false);
                const auto first = m_rows.begin() + static_cast<std::ptrdiff_t>(next) + 1;
                // The count is capped at the rows that remain, so the erase cannot run past the
                // end of the list.
                const auto count =
                    std::min<std::ptrdiff_t>(child.GetChildCount(), m_rows.end() - first);
                m_rows.erase(first, first + count);
            }
            m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(next));
        }
    }
    // Flipped last, since the branch above depends on the old state.
    group.SetExpanded(!group.IsExpanded());
}

// Paints from back to front: the white background and the grey margin, then the grid lines, then
// the rows. Header bands and the selection therefore cover the lines beneath them.
void CPropertyGrid::Draw(gfx::DrawContext& dc, gfx::Size client) const {
    gfx::DrawStateSaver saver(dc);
    dc.SetFont(LabelFont());
    const gfx::Color face = gfx::SystemColor(gfx::SysColor::Face3D);
    dc.SetBackgroundMode(gfx::BackgroundMode::Transparent);
    dc.FillRect({0, 0, client.width, client.height}, kWhite);
    dc.FillRect({0, 0, kLeftMargin + 1, client.height}, face);

    const int rows = static_cast<int>(m_rows.size());
    const int right = ValueRight();
    dc.SetPen({kGridLine, 1, gfx::PenStyle::Solid});
    // One line more than there are rows, to close the last one: 3 rows get 4 lines, and an empty
    // grid still gets its top line.
    for (int k = 0; k <= rows; ++k) {
        dc.MoveTo({kLeftMargin, kTop + k * kRowHeight});
        dc.LineTo({right, kTop + k * kRowHeight});
    }
    for (const int x : {kLeftMargin, kLeftMargin + m_labelWidth}) {
        dc.MoveTo({x, kTop});
        dc.LineTo({x, kTop + rows * kRowHeight});
    }

    // Half the height left over by the text, which centres it in the row: a row 4 pixels taller
    // than the text gives 2. The same amount serves as the left inset of the values.
    const int t = (kRowHeight - dc.GetTextExtent("a").height) / 2;
    for (int i = 0; i < rows; ++i) {
        const CPropItem& row = *m_rows[static_cast<std::size_t>(i)];
        const int y = kTop + i * kRowHeight;
        const int bottom = y + kRowHeight;
        row.DrawExpander(dc, {2, y + t, kLeftMargin, y + t + kRowHeight});
        if (row.IsHeader()) {
            // The band runs across both columns and hides the column line between them, so a
            // category reads as one wide cell.
            dc.FillRect({kLeftMargin, y, right - 2, bottom}, face);
            DrawCellText(dc, {kLeftMargin, y + t, right - 2, bottom}, row.GetLabel(), kBlack);
            // Headers skip the rest: they get no selection colour, no value and no button.
            continue;
        }
        const Rect label{kLeftMargin + kLabelTextLeft, y + t, kLeftMargin + m_labelWidth, bottom};
        const bool selected = i == m_selectedRow;
        if (selected) dc.FillRect({label.left, y, label.right, bottom}, kSelection);
        DrawCellText(dc, label, DrawnLabel(row), selected ? kWhite : kBlack);
        // A selected label leaves the text colour white, which would not show on the white value
        // column.
        dc.SetTextColor(kBlack);
        row.DrawValue(dc, {kLeftMargin + m_labelWidth + t, y + t, right, bottom});
        // The button appears on the selected row alone, and not when that row is read-only.
        if (selected && !row.IsReadOnly() && row.GetEditKind() == CPropItem::kEditButton) {
            COlePicture button;
            // If the picture cannot be loaded, the row is drawn without a button; the click area
            // in OnValueClick does not depend on it.
            if (button.LoadFromResource(res::kPropertyEditorButtonGif, "GIF"))
                button.Draw(dc, {right - kButtonLeft, y + t, right - kButtonRight, bottom}, 0, 0,
                            COlePicture::Stretch::Yes);
        }
    }
}

void CPropertyGrid::ApplyToEditor() {
    // With no editor attached the edited values just stay in their rows.
    if (!m_editor) return;
    BeginPictureCoordinates();
    m_editor->ApplyProperties();
    EndPictureCoordinates();
}

void CPropertyGrid::Repaint() {
    if (m_host) m_host->InvalidateGrid();
}
