#pragma once
// The manager's check of a launcher page path before a job starts; its box for a refused path
// is text 62831 with caption 62832, worded for every refusal here.

#include <string>
#include <string_view>

namespace publish {

// False for a path without a root (relative), one that names an existing folder, ends with
// "\" or "/", has 260 characters or more, holds anywhere a byte sequence that is not UTF-8
// (the project copy a job publishes from, the pages and the configuration text carry the path
// or names made from it, and none of them can hold such bytes), or whose page name holds a
// control character (the tour name and every generated name derive from it, and no page,
// link or file name may carry one). Otherwise true.
bool CheckOutputPath(std::string_view pagePath);

// True for an output folder that is the program folder itself or lies in (or is) its resource
// folder, where the viewer runtime files come from; links are resolved first. The program
// folder's other sub-folders (output\) are fine places to publish.
bool IsProgramOutputFolder(std::string_view outputFolder, std::string_view programFolder);

// The format a tour's pages are published in: the applet format (ActiveFormat 0) or another.
enum class PageFormat { Applet, Other };
PageFormat PageFormatOf(int activeFormat);

// The page path a job uses for an output path: ".html" appended to a name without ".htm" or
// ".html" (compared exactly) for a page of the applet format, then made absolute against the
// project file. An empty path and one ending with a separator keep their form.
std::string NormalizePagePath(std::string_view pagePath, std::string_view projectFile,
                              PageFormat format);

// The whole check the manager makes of an output path before a job, for a caller that must
// make it before it copies the project for the job (a page name holding a control character
// cannot go into that copy): the path normalised as above, refused by CheckOutputPath or
// IsProgramOutputFolder with box 62831/62832 shown. True when a job may take it.
bool CheckJobPagePath(std::string_view outputPath, std::string_view projectFile, PageFormat format,
                      std::string_view programFolder);

// The launcher page's name in an FTP job's own folder: the last part of the typed name, as
// the page always lands in that folder whatever folders the name tries to reach ("..\x.html"
// is x.html); NoName.html for none.
std::string FtpJobPageName(std::string_view fileName);
// The name an FTP job's launcher page has on the server: FtpJobPageName with the extension
// NormalizePagePath gives a page of the applet format (exact case: "y.HTML" is y.HTML.html,
// "x.htm" stays). What the FTP dialog shows as the published name.
std::string FtpPublishedPageName(std::string_view fileName);

}  // namespace publish
