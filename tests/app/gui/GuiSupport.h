#pragma once
// Support for the end-to-end tests that run the real shell in-process under a virtual display:
// a private copy of the program folder, and pumping the toolkit's events.

#include <functional>
#include <string>

namespace guitest {

// Makes a failed toolkit assertion a test failure instead of a dialog that waits.
void FailOnToolkitAsserts();
// Copies the built program folder into a new temporary folder and returns it (Windows form).
std::string CopyProgramFolder();
// Runs the toolkit's events and idle handling for about the given time.
void Pump(int milliseconds);
// Runs the toolkit's events and idle handling until the condition holds; false when it still
// does not after the time limit (a bound, so a lost event fails the test instead of hanging it).
bool PumpUntil(const std::function<bool()>& condition, int limitMilliseconds = 10000);
// A file of tests/fixtures (Windows form), name in Windows form.
std::string FixturePath(const std::string& name);
// Number of distinct colours in the screen rectangle; writes a PNG of it when path is set.
int DistinctColours(int x, int y, int width, int height, const std::string& pngPath);

}  // namespace guitest
