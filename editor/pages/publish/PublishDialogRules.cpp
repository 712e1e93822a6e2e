/*
 * Moves the FTP and e-mail settings into plain field structs for the dialogs and back, and works
 * out the numbers the compression and pop-up dialogs display. A Show function fills the fields
 * when a dialog opens and the matching Store function writes them back on OK. Passwords travel as
 * a PasswordEdit, whose edited flag decides whether the stored one is replaced.
 */
#include "editor/pages/publish/PublishDialogRules.h"

#include "core/FileHelpers.h"
#include "publish/OutputPathCheck.h"

#include <algorithm>

namespace publishui {

PasswordEdit ShowPassword(const platform::secret::Password& stored) {
    return PasswordEdit{stored.Clear(), false};
}

platform::secret::Password StorePassword(const platform::secret::Password& stored,
                                         const PasswordEdit& edit) {
    // This test must come before the one for empty text: a stored password that can't be opened is
    // shown as an empty edit, and would otherwise be erased by an OK that changed nothing.
    if (!edit.edited) return stored;
    if (edit.text.empty()) return {};
    return platform::secret::Password::FromClear(edit.text);
}

FtpDialogFields ShowFtpSettings(const CFtpSettings& settings) {
    FtpDialogFields fields;
    fields.fileName = settings.fileName;
    fields.host = settings.host;
    fields.port = settings.port;
    fields.userId = settings.userId;
    fields.password = ShowPassword(settings.password);
    fields.directory = settings.directory;
    fields.useProxy = settings.useProxy;
    fields.proxyHost = settings.proxyHost;
    fields.proxyPort = settings.proxyPort;
    return fields;
}

void StoreFtpSettings(const FtpDialogFields& fields, CFtpSettings& settings) {
    settings.fileName = fields.fileName;
    settings.host = fields.host;
    settings.port = fields.port;
    settings.userId = fields.userId;
    // The old password is an input here, as StorePassword may hand it back; the other fields are
    // simply overwritten.
    settings.password = StorePassword(settings.password, fields.password);
    settings.directory = fields.directory;
    settings.useProxy = fields.useProxy;
    settings.proxyHost = fields.proxyHost;
    settings.proxyPort = fields.proxyPort;
}

CFtpDefaults FtpDefaultsOf(const CFtpSettings& settings) {
    CFtpDefaults defaults;
    defaults.fileName = settings.fileName;
    defaults.host = settings.host;
    defaults.port = settings.port;
    defaults.userId = settings.userId;
    // Copied in its stored form, without passing through clear text.
    defaults.password = settings.password;
    defaults.directory = settings.directory;
    defaults.useProxy = settings.useProxy;
    defaults.proxyHost = settings.proxyHost;
    defaults.proxyPort = settings.proxyPort;
    return defaults;
}

std::string FtpPageName(std::string_view fileName) {
    return publish::FtpPublishedPageName(fileName);
}

EmailDialogFields ShowEmailSettings(const CEmailSettings& settings) {
    EmailDialogFields fields;
    fields.fileName = settings.fileName;
    fields.emailAddress = settings.emailAddress;
    fields.host = settings.host;
    fields.port = settings.port;
    fields.userId = settings.userId;
    fields.password = ShowPassword(settings.password);
    fields.userName = settings.userName;
    return fields;
}

void StoreEmailSettings(const EmailDialogFields& fields, CEmailSettings& settings) {
    settings.fileName = fields.fileName;
    settings.emailAddress = fields.emailAddress;
    settings.host = fields.host;
    settings.port = fields.port;
    settings.userId = fields.userId;
    settings.password = StorePassword(settings.password, fields.password);
    settings.userName = fields.userName;
}

// A stored 0 stands at 1 and 250 at 100. QualityLabel does no such clamping, so 0 still reads
// "0%".
int QualitySliderPosition(int compressRate) {
    return std::clamp(compressRate, kQualityMin, kQualityMax);
}

std::string QualityLabel(int quality) { return std::to_string(quality) + "%"; }

// The smaller of the two ratios wins, so both sides fit: a 400 x 400 window in a 200 x 100 area at
// the origin gives 0.5 and 0.25, hence a 100 x 100 drawing with left (200 - 100) / 2 = 50 and top
// 0.
PopupDrawing PopupWindowDrawing(platform::gfx::Rect area, platform::gfx::Size window) {
    const int w = area.Width();
    const int h = area.Height();
    PopupDrawing drawing;
    // Guards the divisions; with a side of 0 or less the scale keeps its default of 1.
    if (window.width > 0 && window.height > 0) {
        // Single precision, as the figure's own scaling works.
        drawing.scale = std::min({static_cast<float>(w) / static_cast<float>(window.width),
                                  static_cast<float>(h) / static_cast<float>(window.height), 1.0f});
    }
    // The cast drops the fraction, so a thin window could shrink to nothing: a height of 1 at
    // scale 0.1 becomes 0 and is raised to 1.
    const int width =
        std::max(1, static_cast<int>(static_cast<float>(window.width) * drawing.scale));
    const int height =
        std::max(1, static_cast<int>(static_cast<float>(window.height) * drawing.scale));
    // A drawing as large as the area or larger starts at the area's edge, which can happen when
    // the scale stayed at 1.
    const int left = area.left + (width < w ? (w - width) / 2 : 0);
    const int top = area.top + (height < h ? (h - height) / 2 : 0);
    drawing.rect = {left, top, left + width, top + height};
    return drawing;
}

}  // namespace publishui
