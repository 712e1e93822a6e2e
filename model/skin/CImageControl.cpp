#include "model/skin/CImageControl.h"

#include "core/FileHelpers.h"
#include "model/CElementServices.h"
#include "model/CElementVisitor.h"
#include "model/CPropertyWndBase.h"
#include "model/figure/ElementExport.h"
#include "model/property/CPropValue.h"
#include "model/property/DisplayText.h"
#include "model/skin/ControlRows.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

#include "document/skin/CActionType.h"
#include "document/skin/CImageControlType.h"

namespace gfx = platform::gfx;
using platform::resources::LoadString;

namespace {

int s_serialCounter = 0;

}  // namespace

CImageControl::CImageControl() = default;

CImageControl::~CImageControl() = default;

void CImageControl::ResetSerialCounter() { s_serialCounter = 0; }
int CImageControl::GetSerialCounter() { return s_serialCounter; }
void CImageControl::SetSerialCounter(int counter) { s_serialCounter = counter; }

void CImageControl::LoadPicture() { m_picture.LoadFromFile(m_image); }

bool CImageControl::Accept(CElementVisitor& visitor) { return visitor.VisitImageControl(this); }

void CImageControl::InitNew() { m_serialNumber = ++s_serialCounter; }

std::string CImageControl::GetDisplayName() const {
    return LoadString(res::kStrImageControlName) + std::to_string(m_serialNumber);
}

bool CImageControl::KeepsSize() const { return m_sizeMode == 1 && m_picture.IsValid(); }

void CImageControl::FillProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd) return;
    wnd->ClearItems();
    using Kind = CPropGroupItem::Kind;
    using ChildValues = CPropGroupItem::ChildValues;
    skinrows::PlacementLocks locks = skinrows::LocksOf(*this);
    if (KeepsSize()) locks.width = locks.height = CPropItem::ReadOnly::Yes;

    skinrows::PlacementRows placement;
    wnd->AddItem(skinrows::MakePlacementGroup(*this, res::kStrImagePositionDescription,
                                              res::kStrImageSizeDescription, locks, placement));
    m_xRow = placement.x;
    m_yRow = placement.y;
    m_widthRow = placement.width;
    m_heightRow = placement.height;

    auto general = skinrows::MakeGroup(res::kStrGeneralGroup, res::kStrGeneralDescription,
                                       Kind::Header, ChildValues::Shown);
    const unsigned current = m_sizeMode == 0   ? res::kStrSizeModeClip
                             : m_sizeMode == 1 ? res::kStrSizeModePicture
                                               : res::kStrSizeModeStretch;
    m_sizeModeRow = skinrows::AddChoiceRow(
        *general, res::kStrSizeModeLabel, res::kStrSizeModeDescription,
        {LoadString(res::kStrSizeModeClip), LoadString(res::kStrSizeModePicture),
         LoadString(res::kStrSizeModeStretch)},
        LoadString(current));
    m_imageRow =
        skinrows::AddPictureRow(*general, res::kStrImageFileLabel, res::kStrImageFileDescription,
                                ToDisplayText(m_image), CPropItem::kResetDefaultText);
    wnd->AddItem(std::move(general));

    auto actionGroup =
        skinrows::MakeGroup(res::kStrLoadingScreenGroup, res::kStrLoadingScreenDescription,
                            Kind::Header, ChildValues::Shown);
    auto action = std::make_unique<CStringPropValue>(
        ActionTargetText(
            m_actionImagePath, m_actionKind, m_href,
            [](const std::string& path) { return CurrentElementServices().GetSceneName(path); }),
        CPropValue::kEditorAction);
    action->SetActionKind(m_actionKind);
    action->SetString(m_actionImagePath);
    action->SetHref(m_href);
    action->SetTargetKind(m_targetKind);
    m_actionRow =
        skinrows::AddRow(*actionGroup, res::kStrImageActionLabel, res::kStrImageActionDescription,
                         std::move(action), CPropItem::kDisplayText, CPropItem::kEditButton);
    m_actionRow->SetResetKind(CPropItem::kResetDefaultText);
    wnd->AddItem(std::move(actionGroup));

    wnd->EndUpdate(*this);
}

void CImageControl::ApplyProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd || !wnd->IsShowing(*this)) return;
    SetLeft(m_xRow->GetInt());
    SetTop(m_yRow->GetInt());
    // Decided on the size mode and picture from before this edit: a control that had taken
    // its picture's size keeps it.
    if (!KeepsSize()) {
        SetWidth(m_widthRow->GetInt());
        SetHeight(m_heightRow->GetInt());
    }
    m_image = FromDisplayText(m_imageRow->GetText());
    LoadPicture();

    const std::string mode = m_sizeModeRow->GetText();
    if (mode == LoadString(res::kStrSizeModeClip)) {
        m_sizeMode = 0;
    } else if (mode == LoadString(res::kStrSizeModePicture)) {
        if (m_picture.IsValid()) {
            SetWidth(m_picture.GetWidth());
            SetHeight(m_picture.GetHeight());
            m_heightRow->SetInt(m_picture.GetHeight());
            m_heightRow->SetReadOnly();
            m_widthRow->SetInt(m_picture.GetWidth());
            m_widthRow->SetReadOnly();
            wnd->RedrawGrid();
        }
        m_sizeMode = 1;
    } else {
        m_sizeMode = 2;
    }

    const CPropValue& action = *m_actionRow->GetValue();
    m_actionKind = action.GetActionKind();
    m_actionImagePath = action.GetString();
    m_href = action.GetHref();
    m_targetKind = action.GetTargetKind();
}

std::unique_ptr<CFigure> CImageControl::CloneAt(int x, int y) const {
    auto clone = std::make_unique<CImageControl>();
    clone->SetBounds(x, y, GetWidth(), GetHeight());
    clone->InitNew();
    clone->m_image = m_image;
    clone->m_sizeMode = m_sizeMode;
    clone->m_actionKind = m_actionKind;
    clone->m_actionImagePath = m_actionImagePath;
    clone->m_href = m_href;
    clone->m_targetKind = m_targetKind;
    return clone;
}

std::unique_ptr<CFigure> CImageControl::CreateAt(int x, int y) const {
    auto control = std::make_unique<CImageControl>();
    control->SetBounds(x, y, 50, 50);
    return control;
}

void CImageControl::SetBounds(int left, int top, int width, int height) {
    if (KeepsSize() || IsLocked()) {
        SetRect(left, top, GetWidth(), GetHeight());
        return;
    }
    SetRect(left, top, width, height);
}

CSkinElementType CImageControl::ExportSkinElement(const std::string& documentPath) const {
    CImageControlType image;
    CLocationType position = MakePosition(GetLeft(), GetTop());
    image.AddPosition(position);
    CSizeType size = MakeSize(GetWidth(), GetHeight());
    image.AddSize(size);
    image.AddSizeMode(m_sizeMode);
    image.AddImage(m_image);
    CActionType action;
    action.AddActionImagePath(ToRelativePath(documentPath, m_actionImagePath));
    action.AddTargetKind(m_targetKind);
    action.AddHref(m_href);
    action.AddKind(m_actionKind);
    image.AddAction(action);
    CSkinElementType element;
    element.AddImageSet(image);
    return element;
}

void CImageControl::Draw(gfx::DrawContext& dc) {
    gfx::Rect rect = GetRect();
    if (m_sizeMode == 1) {
        rect.right = gfx::ClampCoordinate(std::int64_t{GetLeft()} + m_picture.GetWidth());
        rect.bottom = gfx::ClampCoordinate(std::int64_t{GetTop()} + m_picture.GetHeight());
    }
    if (m_picture.IsValid()) {
        gfx::DrawStateSaver saver(dc);
        m_picture.Draw(dc, rect, 0, 0,
                       m_sizeMode == 0 ? COlePicture::Stretch::No : COlePicture::Stretch::Yes);
        return;
    }
    DrawBorder(dc, std::nullopt);
    DrawText(dc, gfx::text_align::kCenter, std::nullopt, GetDisplayName(), std::nullopt);
}
