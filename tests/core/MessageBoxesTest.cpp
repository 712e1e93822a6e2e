/*
 * Exercises the message box functions without opening a real window: a scripted service stands in
 * for the modal dialogs, hands back queued answers and records what each box would have shown. A
 * test arranges the windows, the registered owner and sometimes an answer, makes one call, then
 * checks the latest record for caption, text, flags and owner. Flags are often compared as plain
 * numbers, which pins the bits themselves as well as the constants. The code and placeholder
 * formatting is tested on its own, with no services installed. The last part throws exceptions of
 * different types and checks the one box each becomes.
 */
#include "core/MessageBoxes.h"

#include "core/Exception.h"
#include "platform/fs/FileSystem.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/xml/Exceptions.h"
#include "resources/ResourceIds.h"
#include "tests/core/TestLanguage.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <thread>

namespace {

namespace ui = platform::ui;

// Installs the scripted services and registers a main window before each test. Member order
// matters: m_services is declared before m_install, so it exists when the constructor passes it on
// and is destroyed after the installation has ended.
class MessageBoxes : public ::testing::Test {
protected:
    MessageBoxes() : m_install(m_services) {
        m_services.CreateWindow(&m_main);
        m_services.SetMainWindow(&m_main);
    }
    // The owner is registered through a free function, so it would outlive the fixture; clearing
    // it keeps the address of a dead member from reaching the next test.
    ~MessageBoxes() override { SetMessageBoxOwner(nullptr); }

    // Returns the newest record. With no box shown it records a failure and returns an empty one,
    // since calling back() on an empty list is undefined.
    ui::RecordedBox Last() const {
        auto boxes = m_services.Boxes();
        EXPECT_FALSE(boxes.empty());
        return boxes.empty() ? ui::RecordedBox{} : boxes.back();
    }

    TestLanguage m_language;
    ui::ScriptedModalServices m_services;
    ui::ScopedModalServices m_install;
    // These integers act as window handles: tests use only their addresses, which are distinct and
    // stay fixed for the life of the fixture.
    int m_main = 0;
    int m_viewer = 0;
    int m_focus = 0;
};

// One error number with its expected prefix. Here and in the other case structs, name becomes the
// suffix of the generated test, so it must be unique within its list and hold only letters, digits
// and underscores.
struct CodeCase {
    const char* name;
    int code;
    const char* prefix;
};

class ErrorCodeText : public ::testing::TestWithParam<CodeCase> {};

// Three digits are a minimum width, not a limit: 5 is padded to EM005, while 1234 keeps its four
// digits.
TEST_P(ErrorCodeText, HasAtLeastThreeZeroPaddedDigits) {
    EXPECT_EQ(FormatErrorCode(GetParam().code, "text"), std::string(GetParam().prefix) + ": text");
}

INSTANTIATE_TEST_SUITE_P(Codes, ErrorCodeText,
                         ::testing::Values(CodeCase{"one_digit", 5, "EM005"},
                                           CodeCase{"two_digits", 51, "EM051"},
                                           CodeCase{"three_digits", 300, "EM300"},
                                           CodeCase{"four_digits", 1234, "EM1234"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ArgumentCase {
    const char* name;
    const char* text;
    const char* argument;
    const char* filled;
};

class MessageArgument : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(MessageArgument, FillsTheFirstPlaceholder) {
    const ArgumentCase& c = GetParam();
    EXPECT_EQ(FormatMessageText(c.text, c.argument), c.filled);
}

// The filling is plain text replacement, not printf formatting. The inserted argument is not
// scanned again, so "100%s" goes in as it is, and "% o" or "%d" stay untouched. An empty argument
// just removes the placeholder, and text without one ignores the argument.
INSTANTIATE_TEST_SUITE_P(
    Texts, MessageArgument,
    ::testing::Values(
        ArgumentCase{"path_in_the_middle", "The page %s is lost.", "/a b/x.htm",
                     "The page /a b/x.htm is lost."},
        ArgumentCase{"at_the_end", "File: %s", "", "File: "},
        ArgumentCase{"no_placeholder_kept", "Nothing to fill.", "/x", "Nothing to fill."},
        ArgumentCase{"only_the_first", "%s and %s", "a", "a and %s"},
        ArgumentCase{"placeholder_in_argument_stays", "Open %s now", "100%s", "Open 100%s now"},
        ArgumentCase{"other_percent_forms_stay", "50% of %d: %s", "x", "50% of %d: x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBoxes, ErrorCodeLoadsCaptionAndTextAndKeepsTheFlags) {
    // The answer has to be queued before the call, because the box returns at once with whatever
    // the script holds.
    m_services.QueueAnswer(ui::kIdCancel);
    EXPECT_EQ(
        ShowErrorCode(res::kStrSkinCaption, res::kStrSkinXmlError, ui::kMbIconError, nullptr, 5),
        ui::kIdCancel);
    auto box = Last();
    EXPECT_EQ(box.caption, "Skin file");
    EXPECT_EQ(box.text, "EM005: The skin file is not valid XML.");
    EXPECT_EQ(box.flags, 0x10u);
    EXPECT_EQ(box.owner, &m_main);

    // The short form takes one constant that supplies the number and the strings, and it adds the
    // error icon itself.
    ShowError(kEm051);
    EXPECT_EQ(Last().text, "EM051: The skin file is not valid XML.");
    EXPECT_EQ(Last().flags, ui::kMbIconError);
}

TEST_F(MessageBoxes, ByIdIsOwnedByTheMainWindowUnlessGivenAnOwner) {
    MessageBoxById(res::kStrProgramFilesCaption, res::kStrProgramFilesText, ui::kMbIconError);
    EXPECT_EQ(Last().owner, &m_main);
    EXPECT_EQ(Last().caption, "Program files");  // the caption id comes first
    EXPECT_EQ(Last().text, "Files are missing.");
    // An explicit owner is passed on as given: m_viewer was never created as a window in this
    // test, yet it is still recorded. The expected 0x121 is 0x1 for OK and Cancel, 0x20 for the
    // question icon and 0x100 for the second default button.
    MessageBoxById(res::kStrProgramFilesCaption, res::kStrProgramFilesText,
                   ui::kMbOkCancel | ui::kMbIconQuestion | ui::kMbDefButton2, &m_viewer);
    EXPECT_EQ(Last().owner, &m_viewer);
    EXPECT_EQ(Last().flags, 0x121u);
}

TEST_F(MessageBoxes, MissingStringStillShowsTheBox) {
    // The test library lacks the project caption.
    ShowErrorCode(res::kStrProjectCaption, res::kStrProjectCaption, ui::kMbIconError, nullptr, 54);
    EXPECT_EQ(Last().caption, "");
    EXPECT_EQ(Last().text, "EM054: ");
}

TEST_F(MessageBoxes, OutOfMemoryUsesItsStrings) {
    ShowOutOfMemory(&m_viewer);
    EXPECT_EQ(Last().caption, "Memory");
    EXPECT_EQ(Last().text, "Not enough memory.");
    EXPECT_EQ(Last().flags, ui::kMbIconError);
    EXPECT_EQ(Last().owner, &m_viewer);
}

TEST_F(MessageBoxes, OwnedBoxIsTaskModalAndOwnedByTheRegisteredWindowWhileItLives) {
    m_services.CreateWindow(&m_viewer);
    m_services.CreateWindow(&m_focus);
    m_services.SetFocusWindow(&m_focus);
    SetMessageBoxOwner(&m_viewer);

    OwnedMessageBox(ui::kMbYesNo | ui::kMbIconQuestion, "Go on?", "Publish");
    // 0x2024 is 0x4 for Yes and No, 0x20 for the question icon and 0x2000 for task modal, the bit
    // the caller did not pass.
    EXPECT_EQ(Last().flags, 0x2024u);
    EXPECT_EQ(Last().owner, &m_viewer);
    EXPECT_EQ(Last().caption, "Publish");

    // Once the registered window is gone, the owner falls back to the focus window, although
    // nobody cleared the registration.
    m_services.DestroyWindow(&m_viewer);
    OwnedMessageBox(ui::kMbOk, "after the viewer went");
    EXPECT_EQ(Last().owner, &m_focus);
    EXPECT_EQ(Last().caption, kDefaultMessageBoxCaption);

    // With the focus window gone too, the box has no owner. The main window the fixture registered
    // is not a further fallback here, unlike for the boxes shown by id.
    m_services.DestroyWindow(&m_focus);
    OwnedMessageBox(ui::kMbOk, "nobody has the focus");
    EXPECT_EQ(Last().owner, nullptr);
    EXPECT_EQ(Last().flags, ui::kMbTaskModal);
}

// The id order is the reverse of MessageBoxById, and both ids have the same role in a call, so a
// swap would show up only in the displayed strings.
TEST_F(MessageBoxes, OwnedByIdTakesTheTextIdBeforeTheCaptionId) {
    OwnedMessageBoxById(ui::kMbIconError, res::kStrOutOfMemoryText, res::kStrOutOfMemoryCaption);
    EXPECT_EQ(Last().text, "Not enough memory.");
    EXPECT_EQ(Last().caption, "Memory");
    EXPECT_EQ(Last().flags, 0x2010u);
}

TEST_F(MessageBoxes, WorkerThreadBoxIsAnsweredAndHasNoFocusOwner) {
    m_services.CreateWindow(&m_focus);
    m_services.SetFocusWindow(&m_focus);
    SetMessageBoxOwner(&m_viewer);  // registered but never created: a stale handle
    m_services.QueueAnswer(ui::kIdNo);
    int answer = 0;
    std::thread::id workerId;
    std::thread worker([&] {
        workerId = std::this_thread::get_id();
        answer = OwnedMessageBox(ui::kMbYesNo, "Overwrite the output?", "Publish");
    });
    // The join must come before the checks: the worker writes answer and workerId through
    // references to this stack frame.
    worker.join();
    EXPECT_EQ(answer, ui::kIdNo);
    auto box = Last();
    EXPECT_EQ(box.thread, workerId);
    // The registered handle is stale and the focus window belongs to the test's own thread, so the
    // worker finds no owner at all.
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.flags, 0x2004u);
}

TEST_F(MessageBoxes, LiteralBoxesNeedNoLanguage) {
    // Without a current library no string id can be loaded, so the texts below must come from the
    // code itself.
    platform::resources::SetCurrentResourceLibrary(nullptr);
    ShowLanguageMissing();
    EXPECT_EQ(Last().text,
              "EM060: Fail to start Brimvale because the resource file of language is lost, "
              "please reinstall Brimvale.");
    EXPECT_EQ(Last().caption, "Language");
    EXPECT_EQ(Last().flags, ui::kMbIconError);
    EXPECT_EQ(Last().owner, nullptr);

    ShowEm300OutOfMemory();
    EXPECT_EQ(Last().text, "EM300: Out of Memory!");
    EXPECT_EQ(Last().caption, "Out of Memory");
    EXPECT_EQ(Last().flags, ui::kMbIconError | ui::kMbTaskModal);
}

// A catch-all boundary: whatever escaped reaches the user as one box.
struct CaughtCase {
    const char* name;
    // Holds the throw as a callable so that it happens inside the test's try block, not while the
    // case list is being built; it also lets each case throw a different type.
    std::function<void()> raise;
    const char* caption;
    const char* text;
};

// Uses WithParamInterface because MessageBoxes already derives from the test base class;
// TestWithParam would bring in that base a second time.
class CaughtException : public MessageBoxes, public ::testing::WithParamInterface<CaughtCase> {};

TEST_P(CaughtException, ShowsItsBoxOwnedByTheMainWindow) {
    const CaughtCase& c = GetParam();
    m_services.QueueAnswer(ui::kIdOk);
    int answer = 0;
    try {
        c.raise();
        // FAIL records the failure and leaves the test by returning, so the catch-all below does
        // not swallow it.
        FAIL() << "nothing was thrown";
    } catch (...) {
        // Takes no exception argument, so it has to be called while the handler is still active
        // and the exception is current.
        answer = ShowCaughtException();
    }
    EXPECT_EQ(answer, ui::kIdOk);
    ASSERT_EQ(m_services.Boxes().size(), 1u);
    const ui::RecordedBox box = Last();
    EXPECT_EQ(box.caption, c.caption);
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.flags, ui::kMbIconError);
    EXPECT_EQ(box.owner, &m_main);
}

// Both memory failures show the fixed memory strings in place of their own message, although
// bad_alloc is also a standard exception and could match the general case. A thrown int carries no
// message and gets the generic text.
INSTANTIATE_TEST_SUITE_P(
    Boundary, CaughtException,
    ::testing::Values(
        CaughtCase{"io_error",
                   [] { throw platform::fs::IoError("write", "\\p\\a.vtp", "disk full"); }, "Error",
                   "write: \\p\\a.vtp: disk full"},
        CaughtCase{"xml_exception", [] { throw platform::xml::CXmlException("Not found"); },
                   "Error", "Not found"},
        CaughtCase{"family_exception", [] { throw DecodeException("CPicture.LoadFromFile"); },
                   "Error", "CPicture.LoadFromFile"},
        CaughtCase{"family_out_of_memory",
                   [] { throw OutOfMemoryException("Out of memory, Load img from file"); },
                   "Memory", "Not enough memory."},
        CaughtCase{"bad_alloc", [] { throw std::bad_alloc(); }, "Memory", "Not enough memory."},
        CaughtCase{"standard_exception", [] { throw std::out_of_range("index 3 of 2"); }, "Error",
                   "index 3 of 2"},
        CaughtCase{"unknown", [] { throw 42; }, "Error", "Unknown error."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBoxes, CaughtExceptionKeepsAGivenOwner) {
    try {
        throw platform::xml::CComError(platform::xml::CComError::kPointer);
    } catch (...) {
        ShowCaughtException(&m_viewer);
    }
    EXPECT_EQ(Last().owner, &m_viewer);
    EXPECT_EQ(Last().text, "XML DOM error 0x80004003");
}

}  // namespace
