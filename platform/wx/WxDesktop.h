#pragma once
// Opening a file with the desktop's handler: xdg-open is started with the path as its one
// argument, never through a shell, and its exit status says whether a program took the file.

#include <functional>
#include <string>

namespace bvwx {

// Starts xdg-open on the native path and returns at once. `done` runs later on the UI thread,
// from the event loop: true when xdg-open ended with status 0, false when it could not be
// started or ended otherwise, which it does when no program on this computer opens the file.
// A run that ends after the event loop stopped never calls `done`.
void OpenWithDesktop(const std::string& nativePath, std::function<void(bool opened)> done);

// The same, handing `done` xdg-open's exit status (0 opened, 2 no such file, 3 no program
// opens it, others a failure), or -1 when it could not be started.
void OpenWithDesktopStatus(const std::string& nativePath, std::function<void(int status)> done);

}  // namespace bvwx
