#pragma once
// Support for the end-to-end tests that run the real shell in-process under a virtual display:
// a private copy of the program folder, starting the shell, and waiting on the toolkit.

#include "tests/support/WxWait.h"

#include <functional>
#include <string>

class CMainFrame;
class CProjectStartDlg;
class wxImage;

namespace platform::ui {
class ScriptedModalServices;
}

namespace guitest {

using bvtest::Flush;
using bvtest::PumpUntil;

// Makes a failed toolkit assertion a test failure instead of a dialog that waits.
void FailOnToolkitAsserts();
// Copies the built program folder into a new temporary folder and returns it (Windows form).
std::string CopyProgramFolder();
// How a test answers the start dialog, as a user does: OK on the new-project tab with the
// proposed project and no skin, or the Exit button.
enum class StartAnswer { NewProject, Exit };
// Answers the next start dialog once it shows, after handing it to inspect; returns at once.
void AnswerStartDialog(StartAnswer answer, std::function<void(CProjectStartDlg&)> inspect = {});
// Starts the shell on the program folder as the program does, answering its start dialog with
// a new project, and waits until its frame is shown and the splash has gone, where every test
// begins. Returns 0, or the exit code for main with the reason on stderr when the toolkit or
// the shell does not start.
int StartShell(const std::string& folder, int& argc, char** argv);
// The main of a program whose tests share one started shell: naming the tests needs no shell;
// otherwise the program folder is copied (its path goes to folder), every box and file dialog
// is scripted (boxes points at the script while the tests run), the shell is started, the tests
// run, and the toolkit and the folder are cleaned up. Returns main's exit code.
int RunTestsInShell(int& argc, char** argv, std::string& folder,
                    platform::ui::ScriptedModalServices*& boxes);
// The shell's main frame, and a menu command sent to it with the events it causes handled.
CMainFrame& Frame();
void SendCommand(int id);
// A file of tests/fixtures (Windows form), name in Windows form.
std::string FixturePath(const std::string& name);
// The screen rectangle as the X server holds it now; black where it leaves the screen.
wxImage ScreenImage(int x, int y, int width, int height);
// Number of distinct colours in the screen rectangle; writes a PNG of it when path is set.
int DistinctColours(int x, int y, int width, int height, const std::string& pngPath);
// The colour the screen shows at the point now, as 0xRRGGBB; 0 off the screen.
unsigned ScreenColour(int x, int y);

}  // namespace guitest
