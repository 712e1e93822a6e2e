#include "model/skin/CLabelControl.h"

#include "model/CElementServices.h"
#include "model/CElementVisitor.h"
#include "model/CPropertyWndBase.h"
#include "model/figure/ElementExport.h"
#include "resources/ResourceIds.h"

#include "document/skin/CLabelControlType.h"

namespace gfx = platform::gfx;
using skinrows::LoadText;

namespace {

int s_serialCounter = 0;

}  // namespace

CLabelControl::CLabelControl() {
    skinfields::SetInitialValues(*this, GetFields());
    m_font = m_textFont.CreateFont(CFontInfo::Underline::Ignore);
}

const CLabelControl::FieldTable& CLabelControl::GetFields() {
    using L = CLabelControl;
    using R = CLabelControlType;
    using skinfields::On;
    using skinfields::Stored;
    static const FieldTable fields = {
        skinfields::TextField<L, R>{On<&L::GetText, &L::SetText>{},
                                    Stored<&R::GetText, &R::AddText>{}, res::kStrLabelTextLabel,
                                    res::kStrLabelTextDescription, CPropValue::kEditorPictureFile,
                                    3},
        skinfields::ChoiceField<L, R>{
            On<&L::GetTextAlign, &L::SetTextAlign>{}, Stored<&R::GetTextAlign, &R::AddTextAlign>{},
            res::kStrLabelAlignLabel, res::kStrLabelAlignDescription, &skinrows::AlignmentChoices,
            &skinrows::AlignmentText, &skinrows::AlignmentFromText, 0, 0},
        skinfields::FontField<L, R>{
            On<&L::GetFont, &L::SetFont>{}, Stored<&R::GetTextFont, &R::AddTextFont>{},
            res::kStrLabelFontLabel, res::kStrLabelFontDescription, &skinfields::DefaultFont, 1},
        skinfields::ColorField<L, R>{On<&L::GetColor, &L::SetColor>{},
                                     Stored<&R::GetTextColor, &R::AddTextColor>{},
                                     res::kStrLabelColorLabel, res::kStrLabelColorDescription,
                                     &skinfields::DefaultFontColor, 2},
    };
    return fields;
}

CLabelControl::~CLabelControl() = default;

void CLabelControl::ResetSerialCounter() { s_serialCounter = 0; }
int CLabelControl::GetSerialCounter() { return s_serialCounter; }
void CLabelControl::SetSerialCounter(int counter) { s_serialCounter = counter; }

void CLabelControl::LoadPicture() { m_font = m_textFont.CreateFont(CFontInfo::Underline::Ignore); }

bool CLabelControl::Accept(CElementVisitor& visitor) { return visitor.VisitLabelControl(this); }

void CLabelControl::InitNew() {
    m_serial = ++s_serialCounter;
    m_text = GetDisplayName();
}

std::string CLabelControl::GetDisplayName() const {
    return LoadText(res::kStrLabelName) + std::to_string(m_serial);
}

std::unique_ptr<CFigure> CLabelControl::CreateAt(int x, int y) const {
    auto label = std::make_unique<CLabelControl>();
    label->SetBounds(x, y, kDefaultWidth, kDefaultHeight);
    return label;
}

std::unique_ptr<CFigure> CLabelControl::CloneAt(int x, int y) const {
    auto label = std::make_unique<CLabelControl>();
    label->InitNew();
    label->SetBounds(x, y, GetWidth(), GetHeight());
    skinfields::CopyValues(*this, *label, GetFields());
    return label;
}

void CLabelControl::Draw(gfx::DrawContext& dc) {
    DrawText(dc, static_cast<unsigned>(m_textAlign), m_color, m_text, m_font);
}

CSkinElementType CLabelControl::ExportSkinElement(const std::string& documentPath) const {
    CLabelControlType set;
    CLocationType position = MakePosition(GetLeft(), GetTop());
    set.AddPosition(position);
    CSizeType size = MakeSize(GetWidth(), GetHeight());
    set.AddSize(size);
    skinfields::WriteRecord(*this, set, GetFields(), documentPath);
    CSkinElementType element;
    element.AddLabelSet(set);
    return element;
}

void CLabelControl::FillProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd) return;
    wnd->ClearItems();
    wnd->AddItem(skinrows::MakePlacementGroup(*this, res::kStrLabelPositionDescription,
                                              res::kStrLabelSizeDescription, m_placementRows));
    skinfields::AddRows(*wnd, *this, GetFields(), m_fieldRows);
    wnd->EndUpdate(*this);
}

void CLabelControl::ApplyProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd || !wnd->IsShowing(*this)) return;
    skinrows::ApplyPlacement(*this, m_placementRows);
    skinfields::ApplyRows(*this, GetFields(), m_fieldRows);
    LoadPicture();
}
