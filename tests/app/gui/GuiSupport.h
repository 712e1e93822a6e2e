#pragma once
// Support for the end-to-end tests that run the real shell in-process under a virtual display:
// a private copy of the program folder, starting the shell, and waiting on the toolkit.

#include "tests/support/WxWait.h"

#include <string>

namespace guitest {

using bvtest::Flush;
using bvtest::PumpUntil;

// Makes a failed toolkit assertion a test failure instead of a dialog that waits.
void FailOnToolkitAsserts();
// Copies the built program folder into a new temporary folder and returns it (Windows form).
std::string CopyProgramFolder();
// Starts the shell on the program folder as the program does and waits until its frame is
// shown and the splash has gone, where every test begins. Returns 0, or the exit code for
// main with the reason on stderr when the toolkit or the shell does not start.
int StartShell(const std::string& folder, int& argc, char** argv);
// A file of tests/fixtures (Windows form), name in Windows form.
std::string FixturePath(const std::string& name);
// Number of distinct colours in the screen rectangle; writes a PNG of it when path is set.
int DistinctColours(int x, int y, int width, int height, const std::string& pngPath);

}  // namespace guitest
