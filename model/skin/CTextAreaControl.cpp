/*
 * Draws a framed placeholder text for a text area, using the stored colour and a font that
 * LoadPicture makes from the descriptor; a new descriptor shows only after LoadPicture runs again.
 */
#include "model/skin/CTextAreaControl.h"

#include "model/skin/ControlRows.h"

namespace gfx = platform::gfx;

CTextAreaControl::CTextAreaControl(unsigned placeholder) : m_placeholder(placeholder) {}

CTextAreaControl::~CTextAreaControl() = default;

void CTextAreaControl::LoadPicture() {
    m_gdiFont = m_font.CreateFont(CFontInfo::Underline::Ignore);
}

std::string CTextAreaControl::GetDisplayName() const { return proprows::LoadText(m_placeholder); }

void CTextAreaControl::Draw(gfx::DrawContext& dc) {
    DrawBorder(dc, std::nullopt);
    DrawText(dc, gfx::text_align::kLeft, m_textColor, GetDisplayName(), m_gdiFont);
}
