#pragma once
// Which settings files of the program folder the author has been told could not be written.
// Each is named once per run whoever fails to write it (the FTP settings dialog, the save at
// exit), so a read-only program folder costs one box per file, not one per attempt.
// UI thread only.

#include <set>
#include <string>

class CSettingsReports {
public:
    // Shows the box naming the file (ShowSettingsNotWritten) unless it was shown for the same
    // path before; true when it was shown now.
    bool Report(const std::string& path);

private:
    std::set<std::string> m_reported;
};
