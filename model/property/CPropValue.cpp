/*
 * Converts between the grid's text and the stored values. The base class ignores text, colour and
 * combo box calls, so a kind overrides only what it supports. Integers and colours parse a leading
 * number, while a choice finds its current text among its entries by prefix.
 */
#include "model/property/CPropValue.h"

#include "model/CComboBoxBase.h"
#include "platform/text/NumberForms.h"
#include "platform/text/Utf8.h"

#include <optional>

namespace {

// Only the three 8-bit channels of a COLORREF are a colour.
constexpr platform::gfx::Color kChannelBits = 0xFFFFFF;

bool BeginsIgnoringCase(const std::string& entry, const std::string& prefix) {
    return entry.size() >= prefix.size() &&
           platform::text::EqualsIgnoreAsciiCase(std::string_view(entry).substr(0, prefix.size()),
                                                 prefix);
}

// The combo box's own prefix search from entry 0: it looks after that entry first and wraps.
std::optional<int> FindPrefixEntry(const std::vector<std::string>& entries,
                                   const std::string& prefix) {
    // Every entry begins with the empty prefix, so without this test an empty current text would
    // select an entry.
    if (prefix.empty() || entries.empty()) return std::nullopt;
    const int count = static_cast<int>(entries.size());
    // Steps taken modulo count visit entry 0 last: with the entries "Left" and "Left top" and the
    // prefix "left", entry 1 wins although entry 0 matches in full.
    for (int step = 1; step <= count; ++step) {
        const int index = step % count;
        if (BeginsIgnoringCase(entries[index], prefix)) return index;
    }
    return std::nullopt;
}

}  // namespace

bool CPropValue::ShowsTextOnClick(int editorCode) {
    switch (editorCode) {
        case kEditorPictureFile:
        case kEditorAction:
        case kEditorScene:
        case kEditorSoundFile:
        case kEditorWebPageFile:
        case kEditorSceneOrNone:
            return true;
        default:
            return false;
    }
}

void CPropValue::SetText(const std::string&) {}

void CPropValue::SetColor(platform::gfx::Color) {}

void CPropValue::FillComboBox(CComboBoxBase&) const {}

void CIntPropValue::SetText(const std::string& text) {
    m_number = platform::text::ParseInt32Prefix(text);
}

std::string CIntPropValue::GetText() const { return platform::text::FormatInteger(m_number); }

CColorPropValue::CColorPropValue(platform::gfx::Color color) : m_color(color & kChannelBits) {}

void CColorPropValue::SetText(const std::string& text) {
    // The mask also cuts negative numbers to 24 bits: "-1" becomes 0xFFFFFF, white.
    m_color =
        static_cast<platform::gfx::Color>(platform::text::ParseInt32Prefix(text)) & kChannelBits;
}

void CColorPropValue::SetColor(platform::gfx::Color color) { m_color = color & kChannelBits; }

CChoicePropValue::CChoicePropValue(std::string first, std::string second)
    : m_choices{std::move(first), std::move(second)} {}

void CChoicePropValue::FillComboBox(CComboBoxBase& combo) const {
    combo.Clear();
    for (const std::string& choice : m_choices) combo.Add(choice);
    // The index counts in m_choices, so it fits the combo box only while that keeps the entries in
    // the order added.
    if (const std::optional<int> index = FindPrefixEntry(m_choices, m_current))
        combo.Select(*index);
    else
        combo.SelectNone();
}
