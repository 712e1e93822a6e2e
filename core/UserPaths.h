#pragma once
// Local paths at the user's side. Inside, a path keeps the Windows form project files store;
// what a user reads or types is the native form. Every box, label, list, status text or title
// that shows a local path shows ShownPath of it, and every text box that takes one hands its
// text through TypedPath first. Remote folders, host names and web addresses are no local
// paths: they stay as typed.

#include <string>
#include <string_view>

// The native form of a local path for showing: /home/u/x.vtp for \home\u\x.vtp, ./img/a.jpg for
// .\img\a.jpg. A path that cannot exist on this machine (a drive letter, a UNC name) is shown
// as it is, so the user still sees what the file names.
std::string ShownPath(std::string_view path);

// The inside form of a local path as the user typed it: /home/u/x.vtp becomes \home\u\x.vtp.
// A backslash the user typed separates as well; blanks are part of the name; nothing is made
// absolute (a relative path stays relative for the caller to refuse or resolve).
std::string TypedPath(std::string_view text);
