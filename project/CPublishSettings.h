#pragma once
// The publish options of the project, as the publish page edits them and the project file stores
// them under PublishOption. Every field starts empty, zero or false; a project load fills them
// all (a new project loads them from the new-project template).
//
// The two passwords are held as the user typed them, in memory only: every file that stores one
// stores its protected form (Password::Stored), and a stored value that does not open here stays
// as it was read, never used as a password.

#include "platform/gfx/Geometry.h"
#include "platform/secret/Password.h"

#include <string>

// Output of a local publish.
struct CLocalSettings {
    std::string outputPath;  // absolute path of the launcher page ("*.html")
};

struct CFtpSettings {
    std::string fileName;
    std::string host;
    std::string port;  // ports are text
    std::string userId;
    platform::secret::Password password;
    std::string directory;
    bool useProxy = false;
    std::string proxyHost;
    std::string proxyPort;
};

struct CEmailSettings {
    std::string fileName;
    std::string host;
    std::string port;
    std::string userId;
    platform::secret::Password password;
    std::string userName;
    std::string emailAddress;
};

// Look of the pop-up window of the published applet.
struct CAppletSettings {
    platform::gfx::Color borderColor = 0;
    platform::gfx::Color borderDragColor = 0;
    platform::gfx::Color titleColor = 0;
    platform::gfx::Color titleDragColor = 0;
    std::string closeButtonImage;    // absolute image paths: normal,
    std::string closeButtonMOImage;  // mouse-over
    std::string closeButtonMDImage;  // and mouse-down close button
};

struct CPublishSettings {
    // Output kinds of activeOutput.
    static constexpr int kOutputLocal = 0;
    static constexpr int kOutputEmail = 1;
    static constexpr int kOutputFtp = 2;

    // The project file holds the rate as a float: truncated toward zero, saturated to int's
    // range, NaN as 0 (75.9 gives 75).
    static int CompressRateFromFile(double stored);

    int activeFormat = 0;  // 0 is the format the publish engine writes
    int activeOutput = kOutputLocal;
    CLocalSettings local;
    CFtpSettings ftp;
    CEmailSettings email;
    bool compressed = false;
    int compressRate = 0;
    bool encrypt = false;
    bool autorun = false;
    bool openDir = false;
    bool custApplet = false;
    CAppletSettings applet;
};
