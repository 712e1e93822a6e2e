/*
 * Keeps a numbered text label, describes its four editable values in one table and draws its
 * caption. The font exists twice, as the stored description that rows and record use and as the
 * font object Draw needs. Setting a new description therefore shows only after LoadPicture has
 * rebuilt the object.
 */
#include "model/skin/CLabelControl.h"

#include "model/CElementServices.h"
#include "model/CElementVisitor.h"
#include "model/skin/ControlFields.h"
#include "model/skin/TabledControlBodies.h"
#include "resources/ResourceIds.h"

#include "document/skin/CLabelControlType.h"

namespace gfx = platform::gfx;

template class TabledControl<CLabelControl, CLabelControlType, SkinNumbering::Serial>;

CLabelControl::CLabelControl() {
    SetInitialValues();
    // Has to follow SetInitialValues, which puts the default font into m_textFont. With the font
    // made here, a new label can be drawn before LoadPicture is called.
    m_font = m_textFont.CreateFont(CFontInfo::Underline::Ignore);
}

const CLabelControl::FieldTable& CLabelControl::GetFields() {
    using L = CLabelControl;
    using R = CLabelControlType;
    using fields::On;
    using fields::Stored;
    // Row order and record order differ: the text is the first row but has record position 3,
    // after alignment 0, font 1 and colour 2. The default font and colour are given as functions,
    // so building the table does not fix their values.
    static const FieldTable fields = {
        fields::TextField<L, R>{.value = On<&L::GetText, &L::SetText>{},
                                .stored = Stored<&R::GetText, &R::AddText>{},
                                .label = res::kStrLabelTextLabel,
                                .description = res::kStrLabelTextDescription,
                                .editorCode = CPropValue::kEditorPictureFile,
                                .recordPosition = 3},
        fields::ChoiceField<L, R>{.value = On<&L::GetTextAlign, &L::SetTextAlign>{},
                                  .stored = Stored<&R::GetTextAlign, &R::AddTextAlign>{},
                                  .label = res::kStrLabelAlignLabel,
                                  .description = res::kStrLabelAlignDescription,
                                  .choices = &skinrows::AlignmentChoices,
                                  .text = &skinrows::AlignmentText,
                                  .fromText = &skinrows::AlignmentFromText,
                                  .initial = 0,
                                  .recordPosition = 0},
        fields::FontField<L, R>{.value = On<&L::GetFont, &L::SetFont>{},
                                .stored = Stored<&R::GetTextFont, &R::AddTextFont>{},
                                .label = res::kStrLabelFontLabel,
                                .description = res::kStrLabelFontDescription,
                                .initial = &skinfields::DefaultFont,
                                .recordPosition = 1},
        fields::ColorField<L, R>{.value = On<&L::GetColor, &L::SetColor>{},
                                 .stored = Stored<&R::GetTextColor, &R::AddTextColor>{},
                                 .label = res::kStrLabelColorLabel,
                                 .description = res::kStrLabelColorDescription,
                                 .initial = &skinfields::DefaultFontColor,
                                 .recordPosition = 2},
    };
    return fields;
}

CLabelControl::~CLabelControl() = default;

// A label has no picture; the call only renews the font object.
void CLabelControl::LoadPicture() { m_font = m_textFont.CreateFont(CFontInfo::Underline::Ignore); }

bool CLabelControl::Accept(CElementVisitor& visitor) { return visitor.VisitLabelControl(this); }

// The serial must be taken first, because the caption is built from it. Any text set earlier is
// lost, so a stored caption has to be set after this call. Later changes to the text leave the
// display name as it is.
void CLabelControl::InitNew() {
    TakeNextSerial();
    m_text = GetDisplayName();
}

std::string CLabelControl::GetDisplayName() const { return SerialName(res::kStrLabelName); }

void CLabelControl::Draw(gfx::DrawContext& dc) {
    // The alignment is stored in the form DrawText takes, so it is only cast. No outline or
    // background is drawn, and an empty caption is not replaced by the display name.
    DrawText(dc, static_cast<unsigned>(m_textAlign), m_color, m_text, m_font);
}
