#pragma once
// Every message the program shows goes through these functions. Texts and captions are string
// ids of the current language library (platform/resources); a missing id gives an empty text and
// the box is still shown. Boxes go through the modal-services seam (platform/ui), so tests record
// them with ScriptedModalServices.
//
// MessageBoxById, ShowErrorCode and ShowOutOfMemory are for the UI thread; without an owner they
// are owned by the main window. OwnedMessageBox and OwnedMessageBoxById may be called from any
// thread (the publish worker, the viewer): they are task-modal and owned by the registered owner
// window while it exists, else by the calling thread's focus window (none on a worker).

#include "platform/ui/ModalServices.h"
#include "resources/ResourceIds.h"

#include <string>
#include <string_view>

// Shows the texts of two string ids with exactly these flags. The caption id comes first.
int MessageBoxById(unsigned captionId, unsigned textId, unsigned flags,
                   platform::ui::WindowHandle owner = nullptr);

// As MessageBoxById with the text "EM%.3d: %s" made of the code and the loaded text.
int ShowErrorCode(unsigned captionId, unsigned textId, unsigned flags,
                  platform::ui::WindowHandle owner, int code);

// "EM%.3d: %s": at least three digits, zero-padded (5 gives EM005, 1234 gives EM1234).
std::string FormatErrorCode(int code, std::string_view text);

// The text with its first "%s" replaced by the argument; a text without "%s" is kept as it is,
// and a "%s" inside the argument is not looked at again.
std::string FormatMessageText(std::string_view text, std::string_view argument);

// As MessageBoxById, with the "%s" of the loaded text replaced by a file's path (Windows form),
// shown as the user's system spells it.
int MessageBoxNamingFile(unsigned captionId, unsigned textId, std::string_view path, unsigned flags,
                         platform::ui::WindowHandle owner = nullptr);

// A settings file (language.ini, last.ini) that cannot be written: res::kStrSettingsNotWritten
// naming the file, captioned with the program title (res::kStrTitle), error icon. Callers show
// it once per file and run.
int ShowSettingsNotWritten(std::string_view path, platform::ui::WindowHandle owner = nullptr);

// The localized out-of-memory box (res::kStrOutOfMemoryCaption and ...Text, error icon).
int ShowOutOfMemory(platform::ui::WindowHandle owner = nullptr);

// Task-modal box with plain texts; the flags get kMbTaskModal added. Without a caption the
// toolkit's default caption, "Error", is used.
int OwnedMessageBox(unsigned flags, std::string_view text);
int OwnedMessageBox(unsigned flags, std::string_view text, std::string_view caption);
// Loads text and caption and calls OwnedMessageBox. Note the order: flags, text id, caption id.
int OwnedMessageBoxById(unsigned flags, unsigned textId, unsigned captionId);

// Registers the owner of later owned boxes; null unregisters it. A stale handle is harmless:
// every owned box checks that the window still exists.
void SetMessageBoxOwner(platform::ui::WindowHandle owner);
platform::ui::WindowHandle GetMessageBoxOwner();
// Unregisters the owner only while it is still the registered one, so that a job ending late
// leaves the next job's owner in place; true when it was.
bool ClearMessageBoxOwnerIf(platform::ui::WindowHandle owner);
// Remembers a module instance handle for the viewer; no box reads it.
void SetMessageBoxInstance(void* instance);
void* GetMessageBoxInstance();

inline constexpr const char* kDefaultMessageBoxCaption = "Error";

// The numbered errors of the program: code, caption id and text id, shown by ShowError with the
// error icon.
struct ErrorCode {
    int code;
    unsigned captionId;
    unsigned textId;
};

inline constexpr ErrorCode kEm023{23, res::kStrTargetFileCaption, res::kStrTargetFileText};
inline constexpr ErrorCode kEm051{51, res::kStrSkinCaption, res::kStrSkinXmlError};
inline constexpr ErrorCode kEm052{52, res::kStrSkinCaption, res::kStrComError};
inline constexpr ErrorCode kEm053{53, res::kStrSkinCaption, res::kStrOtherError};
inline constexpr ErrorCode kEm054{54, res::kStrProjectCaption, res::kStrProjectXmlError};
inline constexpr ErrorCode kEm055{55, res::kStrProjectCaption, res::kStrComError};
inline constexpr ErrorCode kEm056{56, res::kStrProjectCaption, res::kStrOtherError};
inline constexpr ErrorCode kEm057{57, res::kStrConfigCaption, res::kStrConfigXmlError};
inline constexpr ErrorCode kEm058{58, res::kStrConfigCaption, res::kStrComError};
inline constexpr ErrorCode kEm059{59, res::kStrConfigCaption, res::kStrOtherError};

// ShowErrorCode with the error icon.
int ShowError(const ErrorCode& error, platform::ui::WindowHandle owner = nullptr);

// Shown when no language library can be loaded at start. Literal texts: without a library there
// are no string ids. Error icon, no owner.
inline constexpr const char* kEm060Text =
    "EM060: Fail to start Brimvale because the resource file of language is lost, please "
    "reinstall Brimvale.";
inline constexpr const char* kEm060Caption = "Language";
int ShowLanguageMissing();

// The renderers', viewers' and publisher's out-of-memory box: an owned box with literal texts.
inline constexpr const char* kEm300Text = "EM300: Out of Memory!";
inline constexpr const char* kEm300Caption = "Out of Memory";
int ShowEm300OutOfMemory();

// The box of a catch-all boundary on the UI thread (start-up, the event loop) for a failure
// that no operation answered with a box of its own: the text under the default caption with
// the error icon, owned by the given window or else by the main window.
int ShowErrorMessage(std::string_view text, platform::ui::WindowHandle owner = nullptr);

// What a catch-all boundary shows for the exception being handled; call it only inside a catch
// block. Our error root (platform::Error) comes first: an OutOfMemoryException gives the
// out-of-memory box (ShowOutOfMemory), any other of ours its message (ShowErrorMessage). Then a
// std::bad_alloc gives the out-of-memory box, another standard exception its what(), and
// anything else kUnknownErrorText. Returns the box's answer.
int ShowCaughtException(platform::ui::WindowHandle owner = nullptr);
inline constexpr const char* kUnknownErrorText = "Unknown error.";
