/*
 * Fills the language popup with one check item per language and keeps the check marks in step with
 * the language manager.
 */
#include "app/CLanguageMenu.h"

#include "core/CLanguageManager.h"
#include "platform/wx/WxResources.h"
#include "resources/CommandIds.h"

#include <wx/event.h>
#include <wx/menu.h>

bool BuildLanguageMenu(wxMenu& popup, const CLanguageManager& manager) {
    auto items = manager.MenuItems();
    // Without a list the popup stays untouched, placeholder included.
    if (!items) return false;
    std::size_t position = 0;
    for (const LanguageMenuItem& item : *items) {
        // Counting from 0 puts the languages ahead of what the popup already holds: two take
        // positions 0 and 1, and the placeholder moves to 2.
        popup.Insert(position++, item.commandId, wxString::FromUTF8(item.text), wxEmptyString,
                     wxITEM_CHECK);
    }
    // The placeholder's command id lies above the toolkit's id range and is shifted there.
    const int placeholder = bvwx::ToWxId(cmd::kLanguagePlaceholder);
    if (popup.FindItem(placeholder)) popup.Destroy(placeholder);
    return true;
}

bool CheckCurrentLanguage(wxMenu& popup, const CLanguageManager& manager) {
    wxMenuItem* item = popup.FindItem(manager.CurrentLanguageCommand());
    // Only checkable items may be checked, so a plain or absent entry is reported as false.
    if (!item || !item->IsCheckable()) return false;
    item->Check(true);
    return true;
}

void UpdateLanguageItem(wxUpdateUIEvent& event, const CLanguageManager& manager) {
    event.Enable(true);
    event.Check(manager.RunningLanguageCommand() == event.GetId());
}
