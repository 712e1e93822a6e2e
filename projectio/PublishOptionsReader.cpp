// The part loader of the publish options.
#include "projectio/ProjectReader.h"

#include "core/FileHelpers.h"
#include "model/figure/ElementExport.h"
#include "project/CProjectDocument.h"
#include "project/CPublishSettings.h"
#include "resources/ResourceIds.h"

namespace {

using platform::secret::Password;

// A stored password: empty, protected or an older clear one. One that this user's key does
// not open is kept as read, so the file keeps it, and the user is asked for it once per load.
Password ReadPassword(const platform::xml::CSchemaString& stored, CLoadFindings& findings,
                      platform::secret::SecretStore& store) {
    // Both the e-mail and the FTP password come through here. The store is used to open a
    // protected value, so it has to be one that can open what the writer's store protected.
    Password password = Password::FromStored(stored.GetValue(), store);
    // A password that does not open is reported through the findings and still returned, so the
    // rest of the options go on loading. The flag is only set here, not cleared: one failure marks
    // the whole load, even if the other password opens.
    if (password.IsUnrecoverable()) {
        findings.unrecoverablePassword = true;
        findings.AddNotice(res::kStrPasswordUnrecoverable);
    }
    return password;
}

}  // namespace

namespace projectio {

// Fills the settings in place, field by field, with no rollback: an exception partway leaves the
// fields before it already replaced. The path is the project file's own and serves as the base for
// the relative paths stored in it.
void LoadPublishOptions(const std::string& path, const CVirtualTourType& root,
                        CPublishSettings& settings, CLoadFindings& findings,
                        platform::secret::SecretStore& store) {
    const CPublishOptionType options = root.GetPublishOption();
    settings.activeFormat = options.GetActiveFormat().GetValue();
    settings.activeOutput = options.GetActiveOutput().GetValue();
    settings.compressed = options.GetCompressed().GetValue();
    // Unlike its neighbours, the rate is converted from its file form before it is stored.
    settings.compressRate =
        CPublishSettings::CompressRateFromFile(options.GetCompressRate().GetValue());
    settings.encrypt = options.GetEncrypt().GetValue();
    settings.autorun = options.GetAutorun().GetValue();
    settings.openDir = options.GetOpenDir().GetValue();
    settings.custApplet = options.GetCustApplet().GetValue();

    const CAppletOptionType applet = options.GetAppletOption();
    settings.applet.borderColor = ReadColorType(applet.GetBorderColor());
    settings.applet.borderDragColor = ReadColorType(applet.GetBorderDragColor());
    settings.applet.titleColor = ReadColorType(applet.GetTitleColor());
    settings.applet.titleDragColor = ReadColorType(applet.GetTitleDragColor());
    // Image paths are stored relative to the project file, so a project moved together with its
    // images still finds them. With the project at C:\Tours\castle.vtp, a stored .\close.gif
    // becomes C:\Tours\close.gif.
    settings.applet.closeButtonImage =
        MakeAbsolutePath(path, applet.GetCloseButtonImage().GetValue());
    settings.applet.closeButtonMOImage =
        MakeAbsolutePath(path, applet.GetCloseButtonMOImage().GetValue());
    settings.applet.closeButtonMDImage =
        MakeAbsolutePath(path, applet.GetCloseButtonMDImage().GetValue());

    const CEmailOptionType email = options.GetEmail();
    settings.email.emailAddress = email.GetEmailAddress().GetValue();
    settings.email.fileName = email.GetFileName().GetValue();
    settings.email.host = email.GetHost().GetValue();
    settings.email.password = ReadPassword(email.GetPassword(), findings, store);
    settings.email.port = email.GetPort().GetValue();
    settings.email.userId = email.GetUserID().GetValue();
    settings.email.userName = email.GetUserName().GetValue();

    const CFtpOptionType ftp = options.GetFtp();
    settings.ftp.directory = ftp.GetDirectory().GetValue();
    settings.ftp.fileName = ftp.GetFileName().GetValue();
    settings.ftp.host = ftp.GetHost().GetValue();
    settings.ftp.password = ReadPassword(ftp.GetPassword(), findings, store);
    settings.ftp.port = ftp.GetPort().GetValue();
    // The proxy values are read whatever UseProxy says, so a proxy that is switched off keeps its
    // host and port.
    settings.ftp.proxyHost = ftp.GetProxyHost().GetValue();
    settings.ftp.proxyPort = ftp.GetProxyPort().GetValue();
    settings.ftp.userId = ftp.GetUserID().GetValue();
    settings.ftp.useProxy = ftp.GetUseProxy().GetValue();

    // Empty when the file was written without its output folder.
    settings.local.outputPath =
        MakeAbsolutePath(path, options.GetLocal().GetOutputPath().GetValue());
}

}  // namespace projectio
