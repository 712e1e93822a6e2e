#pragma once
// The Language menu on a wx menu: the language manager decides the items, this fills them in.

class CLanguageManager;
class wxMenu;

// Puts one checkable item per language library in the folder at the top of the popup, in the
// manager's order, and removes the placeholder item (cmd::kLanguagePlaceholder, shifted into the
// toolkit's id range as every command id is). False, leaving the popup as it was, when the folder
// holds no library.
bool BuildLanguageMenu(wxMenu& popup, const CLanguageManager& manager);
// Checks the item of the language chosen for the next start; false when there is none.
bool CheckCurrentLanguage(wxMenu& popup, const CLanguageManager& manager);
