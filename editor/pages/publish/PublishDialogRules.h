#pragma once
// The rules of the publish page's dialogs without a window: what the FTP and e-mail settings
// dialogs show and store (passwords included), the FTP dialog's page name and its defaults for
// last.ini, the compression preview's quality slider and label, and where the pop-up window
// look dialog draws the skin window.

#include "core/CFtpDefaults.h"
#include "platform/gfx/Geometry.h"
#include "project/CPublishSettings.h"

#include <string>
#include <string_view>

namespace publishui {

// A password edit as the dialogs keep it: the text shown or typed, and whether the author
// changed it since the dialog filled it.
struct PasswordEdit {
    std::string text;
    bool edited = false;
};

// The edit for a stored password: its clear text, nothing for one that does not open here
// (the text must never reach a control, and the stored form means nothing to the author).
PasswordEdit ShowPassword(const platform::secret::Password& stored);
// The password after OK: untouched, the stored one stays (an unrecoverable one included);
// otherwise the typed text, and an edit left empty means no password (anonymous login).
platform::secret::Password StorePassword(const platform::secret::Password& stored,
                                         const PasswordEdit& edit);

// The texts of the FTP settings dialog (template 210), every one as typed.
struct FtpDialogFields {
    std::string fileName;
    std::string host;
    std::string port;
    std::string userId;
    PasswordEdit password;
    std::string directory;
    bool useProxy = false;
    std::string proxyHost;
    std::string proxyPort;
};

FtpDialogFields ShowFtpSettings(const CFtpSettings& settings);
// Nothing trimmed or checked.
void StoreFtpSettings(const FtpDialogFields& fields, CFtpSettings& settings);
// The section of last.ini that new projects start from.
CFtpDefaults FtpDefaultsOf(const CFtpSettings& settings);
// The name the page is published under: the publisher's own (publish::FtpPublishedPageName),
// so that the dialog never shows a name the server does not get.
std::string FtpPageName(std::string_view fileName);

// The texts of the e-mail settings dialog (template 209), as typed.
struct EmailDialogFields {
    std::string fileName;
    std::string emailAddress;
    std::string host;
    std::string port;
    std::string userId;
    PasswordEdit password;
    std::string userName;
};

EmailDialogFields ShowEmailSettings(const CEmailSettings& settings);
void StoreEmailSettings(const EmailDialogFields& fields, CEmailSettings& settings);

// The compression preview's slider: JPEG quality 1 (worst) to 100, a tick every 5.
inline constexpr int kQualityMin = 1;
inline constexpr int kQualityMax = 100;
inline constexpr int kQualityTick = 5;
// Where the slider stands for a stored rate; a rate outside the range stands at its end.
int QualitySliderPosition(int compressRate);
// "75%": the quality the first conversion used, which for a stored 0 is 0.
std::string QualityLabel(int quality);

// The pop-up window dialog's drawing: the skin window shrunk (never enlarged) to fit the area
// and centred in it. A window side of 0 or less gives no ratio, so the scale is then 1; the
// drawing is at least 1 x 1.
struct PopupDrawing {
    float scale = 1.0f;
    platform::gfx::Rect rect;  // in the area's coordinates
};
PopupDrawing PopupWindowDrawing(platform::gfx::Rect area, platform::gfx::Size window);

}  // namespace publishui
