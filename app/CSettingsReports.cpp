/*
 * Records each path before showing its box, so repeats stay silent.
 */
#include "app/CSettingsReports.h"

#include "core/MessageBoxes.h"

bool CSettingsReports::Report(const std::string& path) {
    if (!m_reported.insert(path).second) return false;
    ShowSettingsNotWritten(path);
    return true;
}
