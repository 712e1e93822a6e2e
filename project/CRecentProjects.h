#pragma once
// The recent-project list: the FilePath entries of the first FileMRU element of config.xml
// beside the program, newest first, at most ten, each written relative to the program folder.
// No copy is kept in memory: every update reads the file, changes it and writes it back, and
// the file keeps its own declaration and root element name. UI thread only.

#include <string>
#include <vector>

// The program folder + "\config.xml": the running program's folder unless another was named.
std::string GetConfigFilePath();
// Names the program folder of GetConfigFilePath, for a program run against a copy of its folder
// (the shell's tests); empty names the running program's folder again.
void SetConfigFolder(std::string folder);

// How an update ended. Failures have been reported with EM057 (the file is not the XML the
// list needs, or has no FileMRU), EM058 (the XML layer itself failed; the caller must then
// close the main window) or EM059 (anything else, a file that cannot be written included,
// which never closes the program). After Reported the caller goes on as if the list had been
// updated.
enum class RecentListUpdate { Done, Reported, CloseProgram };

// Puts the project (an absolute path) first in the list of the program's config.xml.
RecentListUpdate AddRecentProject(std::string path);

// The same on a given config.xml, whose folder stands for the program folder.
RecentListUpdate AddRecentProjectTo(const std::string& configPath, const std::string& projectPath);

// The entries as stored, newest first. Throws platform::xml::CXmlException for a missing or
// malformed file or one without FileMRU.
std::vector<std::string> ReadRecentProjects(const std::string& configPath);

inline constexpr int kMaxRecentProjects = 10;
