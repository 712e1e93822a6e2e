#pragma once
// The Language menu on a wx menu: the language manager decides the items, this fills them in.

class CLanguageManager;
class wxMenu;
class wxUpdateUIEvent;

// Puts one checkable item per language library in the folder at the top of the popup, in the
// manager's order, and removes the placeholder item (cmd::kLanguagePlaceholder, shifted into the
// toolkit's id range as every command id is). False, leaving the popup as it was, when the folder
// holds no library.
bool BuildLanguageMenu(wxMenu& popup, const CLanguageManager& manager);
// Checks the item of the language chosen for the next start; false when there is none.
bool CheckCurrentLanguage(wxMenu& popup, const CLanguageManager& manager);
// The update-UI rule of a Language menu item: checked exactly when it is the running
// language's. The items are check items, which the toolkit toggles on a click; this rule puts
// the one check back on the running language, so no click moves or clears it.
void UpdateLanguageItem(wxUpdateUIEvent& event, const CLanguageManager& manager);
