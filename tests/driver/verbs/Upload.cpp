// bvdriver upload DIR ADDRESS REMOTE [--user U] [--password-file F] [--proxy HOST:PORT]
//
// Sends DIR's tree into the remote folder REMOTE of the FTP server at ADDRESS ("host",
// "host:port" or "ftp://host:port") as a publish job to an FTP server does after the engine's
// run: the uploader on the libcurl client, the user, the password (F's first line) and the
// proxy as given. DIR is left in place; its entries are taken as the uploader takes them (a
// name holding a separator refused, links and FIFOs passed over).
//
// Exit 0 when the upload is done. Otherwise one line "bvdriver upload: CODE<TAB>TEXT" on
// stderr, CODE the uploader's error code and TEXT the job's box (62837 for a connection that
// failed, 62835 for an upload that failed), and exit 1. Where the server turned out not to
// rename, so that files went up under their own names, stderr holds the line "the server cannot
// rename: files are stored under their own names" first, whatever the exit. Last (after the
// failure's line where the upload failed), a line for each file whose final name the server
// left empty, refusing every write of it, "kept: ASIDE (earlier copy), TEMPORARY (new copy) of
// REMOTE", and for each folder whose listing passed its bound, "the listing of FOLDER passed its
// bound: its leftovers were not swept" (remote paths). Bad arguments (DIR
// not a folder, F not readable, a proxy that is not HOST:PORT) exit 2. The password is never
// printed; standard output holds only the uploader's line for each failed folder creation (the
// server's reply code).

#include "platform/fs/FileSystem.h"
#include "platform/resources/ResourceLibrary.h"
#include "publish/CFtpUploader.h"
#include "resources/ResourceIds.h"
#include "tests/driver/Options.h"
#include "tests/driver/Verb.h"

#include <iostream>
#include <string>

namespace {

std::string ReadPassword(const std::string& file) {
    const auto text = platform::fs::ReadTextFile(bvdriver::AbsolutePath(file));
    if (!text) throw bvdriver::UsageError("cannot read the password file " + file);
    std::string line = text->substr(0, text->find('\n'));
    if (line.ends_with('\r')) line.pop_back();
    return line;
}

bool IsProxyForm(const std::string& proxy) {
    const std::size_t colon = proxy.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == proxy.size()) return false;
    return proxy.find_first_not_of("0123456789", colon + 1) == std::string::npos;
}

[[noreturn]] void Fail(int code, unsigned textId) {
    throw bvdriver::Failure(std::to_string(code) + "\t" + platform::resources::LoadString(textId));
}

void RunUpload(const bvdriver::Args& args) {
    const bvdriver::Options options(args, {{"--user"}, {"--password-file"}, {"--proxy"}});
    const std::vector<std::string>& positionals = options.Positionals(3);
    const std::string folder = bvdriver::AbsolutePath(positionals[0]);
    if (!platform::fs::FolderExists(folder)) {
        throw bvdriver::UsageError("not a folder: " + positionals[0]);
    }
    const std::string password =
        options.Has("--password-file") ? ReadPassword(options.Get("--password-file")) : "";
    const std::string proxy = options.Find("--proxy").value_or("");
    if (!proxy.empty() && !IsProxyForm(proxy)) {
        throw bvdriver::UsageError("bad proxy '" + proxy + "', not HOST:PORT");
    }

    bvdriver::UseProgramLibrary();
    CFtpUploader uploader(platform::ftp::MakeCurlClient, std::cout);
    uploader.SetProxy(proxy);
    uploader.SetUser(options.Find("--user").value_or(""));
    uploader.SetPassword(password);
    if (!uploader.Connect(positionals[1])) {
        Fail(uploader.GetErrorCode(), res::kStrFtpConnectFailedText);
    }
    const bool uploaded = uploader.Upload(folder, positionals[2]);
    if (uploader.StoresUnderOwnNames()) {
        std::cerr << "the server cannot rename: files are stored under their own names\n";
    }
    std::string notes;
    for (const platform::ftp::KeptCopies& kept : uploader.KeptFiles()) {
        notes += "\nkept: " + kept.aside + " (earlier copy), " + kept.temporary +
                 " (new copy) of " + kept.remote;
    }
    for (const std::string& folder : uploader.UnsweptFolders()) {
        notes += "\nthe listing of " + folder + " passed its bound: its leftovers were not swept";
    }
    // A failure's own line comes first, the notes after it.
    if (!uploaded) {
        throw bvdriver::Failure(std::to_string(uploader.GetErrorCode()) + "\t" +
                                platform::resources::LoadString(res::kStrFtpUploadFailedText) +
                                notes);
    }
    if (!notes.empty()) std::cerr << notes.substr(1) << "\n";
}

}  // namespace

BV_DRIVER_VERB("upload", "DIR ADDRESS REMOTE [--user U] [--password-file F] [--proxy HOST:PORT]",
               RunUpload);
