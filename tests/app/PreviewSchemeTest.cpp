/*
 * Checks the mapping between the files of a preview folder and their bvpreview addresses, in both
 * directions, and the content type given to a file name. The fixture builds a real folder on disk
 * with links in it, since a refusal can depend on where a link leads. One table runs addresses
 * through PreviewFile and expects either a path below the root or no value. A second test sends
 * names through PreviewAddress and back, and the MIME test works on names alone.
 */
#include "app/PreviewScheme.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

using platform::fs::Join;

// A preview folder beside a secret the scheme must never serve, with a link out of it to the
// secret, one to a folder outside it, and one that stays inside.
class PreviewFolder : public ::testing::Test {
protected:
    PreviewFolder() : m_base(platform::fs::MakeTempFolder("bvscheme")) {
        // The folders come first because the files and links made below lie in them.
        platform::fs::CreateFolder(m_root);
        platform::fs::CreateFolder(Join(m_root, "Resource"));
        platform::fs::CreateFolder(Join(m_base, "outside"));
        for (const std::string& file :
             {Join(m_root, "Brimscope_preview.html"), Join(m_root, "Resource\\bvviewer.js"),
              Join(m_root, "a b.txt"), Join(m_base, "secret.txt"),
              Join(m_base, "outside\\secret.txt")}) {
            platform::fs::WriteFileAtomic(file, "x");
        }
        Link("..\\secret.txt", "out.txt");
        Link("..\\outside", "outdir");
        Link("Resource\\bvviewer.js", "inner.js");
    }
    ~PreviewFolder() override { platform::fs::RemoveTree(m_base); }

    // Both arguments are joined to the preview folder, so the target "..\secret.txt" names the
    // secret in m_base, one level up. The joined path is what the link stores.
    void Link(const std::string& target, const std::string& name) {
        std::filesystem::create_symlink(*platform::fs::ToNative(Join(m_root, target)),
                                        *platform::fs::ToNative(Join(m_root, name)));
    }

    // Must stay declared before m_root: members are initialized in this order, and m_root is
    // joined from m_base.
    const std::string m_base;
    const std::string m_root = Join(m_base, "preview");
};

struct SchemeCase {
    const char* name;
    const char* address;
    const char* served;  // relative to the preview folder; null: refused
};
class PreviewRequest : public PreviewFolder, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(PreviewRequest, ServesOnlyFilesBelowTheFolder) {
    const SchemeCase& c = GetParam();
    const std::optional<std::string> file = shell::PreviewFile(c.address, m_root);
    if (c.served == nullptr) {
        // The streamed message is evaluated just when the comparison fails. In that case file
        // holds a value, so *file is valid there.
        EXPECT_EQ(file, std::nullopt) << *file;
    } else {
        // The expected path keeps the requested name: inner.js comes back as inner.js and not as
        // the script it links to.
        EXPECT_EQ(file, Join(m_root, c.served));
    }
}

// Some refused addresses would end at a file inside the folder: "Resource/../a%20b.txt" at "a
// b.txt", "Resource%2fbvviewer.js" at the script. There the form of the segment decides, not the
// target. The addresses of out.txt and outdir/secret.txt are well formed and name existing files;
// they are refused for where the links lead. A query and a fragment are dropped before the lookup.
INSTANTIATE_TEST_SUITE_P(
    Addresses, PreviewRequest,
    ::testing::Values(
        SchemeCase{"page", "bvpreview://preview/Brimscope_preview.html", "Brimscope_preview.html"},
        SchemeCase{"below_a_folder", "bvpreview://preview/Resource/bvviewer.js",
                   "Resource\\bvviewer.js"},
        SchemeCase{"encoded_blank", "bvpreview://preview/a%20b.txt", "a b.txt"},
        SchemeCase{"query_and_fragment", "bvpreview://preview/a%20b.txt?x=1#top", "a b.txt"},
        SchemeCase{"scheme_in_capitals", "BVPREVIEW://preview/a%20b.txt", "a b.txt"},
        SchemeCase{"link_staying_inside", "bvpreview://preview/inner.js", "inner.js"},
        SchemeCase{"dot_dot", "bvpreview://preview/../secret.txt", nullptr},
        SchemeCase{"dot_dot_below_a_folder", "bvpreview://preview/Resource/../../secret.txt",
                   nullptr},
        SchemeCase{"dot_dot_back_inside", "bvpreview://preview/Resource/../a%20b.txt", nullptr},
        SchemeCase{"encoded_dot_dot", "bvpreview://preview/%2e%2e/secret.txt", nullptr},
        SchemeCase{"encoded_dot_dot_in_capitals", "bvpreview://preview/%2E%2E/secret.txt", nullptr},
        SchemeCase{"half_encoded_dot_dot", "bvpreview://preview/.%2e/secret.txt", nullptr},
        SchemeCase{"dot", "bvpreview://preview/./a%20b.txt", nullptr},
        SchemeCase{"encoded_slash", "bvpreview://preview/Resource%2fbvviewer.js", nullptr},
        SchemeCase{"encoded_backslash", "bvpreview://preview/..%5csecret.txt", nullptr},
        SchemeCase{"link_out", "bvpreview://preview/out.txt", nullptr},
        SchemeCase{"folder_link_out", "bvpreview://preview/outdir/secret.txt", nullptr},
        SchemeCase{"missing_file", "bvpreview://preview/gone.html", nullptr},
        SchemeCase{"folder", "bvpreview://preview/Resource", nullptr},
        SchemeCase{"folder_with_slash", "bvpreview://preview/Resource/", nullptr},
        SchemeCase{"empty_segment", "bvpreview://preview/Resource//bvviewer.js", nullptr},
        SchemeCase{"root", "bvpreview://preview/", nullptr},
        SchemeCase{"other_authority", "bvpreview://elsewhere/a%20b.txt", nullptr},
        SchemeCase{"no_authority", "bvpreview:a%20b.txt", nullptr},
        SchemeCase{"other_scheme", "file:///preview/a%20b.txt", nullptr},
        SchemeCase{"bad_escape", "bvpreview://preview/a%2zb.txt", nullptr},
        SchemeCase{"cut_escape", "bvpreview://preview/a%2", nullptr},
        SchemeCase{"encoded_nul", "bvpreview://preview/a%20b.txt%00", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Every name the publisher may write comes back through its address, whatever bytes it holds.
TEST_F(PreviewFolder, AnAddressLeadsBackToItsFile) {
    // Left bare, the percent sign, hash and question mark would be read as an escape, a fragment
    // and a query, so they have to be escaped for the name to survive. In the last literal the
    // \xA8 escape ends at the n, which is no hex digit; a letter from a to f there would be
    // swallowed.
    for (const std::string relative : {"Brimscope_preview.html", "Resource\\bvviewer.js", "a b.txt",
                                       "100% #1?.txt", "Sc\xC3\xA8ne+plan;v=2.jpg"}) {
        SCOPED_TRACE(relative);
        // PreviewFile refuses a missing file, so each name needs one on disk before the way back
        // can succeed.
        platform::fs::WriteFileAtomic(Join(m_root, relative), "x");
        const std::string address = shell::PreviewAddress(relative);
        EXPECT_TRUE(address.starts_with("bvpreview://preview/")) << address;
        // Only bytes that mean themselves in any address stay unescaped.
        EXPECT_EQ(address.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                            "0123456789-._~/%",
                                            std::string_view("bvpreview://").size()),
                  std::string::npos)
            << address;
        EXPECT_EQ(shell::PreviewFile(address, m_root), Join(m_root, relative)) << address;
    }
    // The backslash between folders becomes a slash. Escaped as %5C it would not lead back, since
    // PreviewFile refuses an encoded separator.
    EXPECT_EQ(shell::PreviewAddress("Resource\\a b.js"), "bvpreview://preview/Resource/a%20b.js");
}

TEST(PreviewMimeType, FollowsTheExtensionInAnyCase) {
    // The whole extension after the dot decides: "x.jsx" does not pass for a script, and "js"
    // without a dot has no extension at all. Both get the general binary type, as does ".jp1",
    // while ".tx1" counts as text.
    const std::pair<const char*, const char*> rows[] = {{"Brimscope_preview.html", "text/html"},
                                                        {"Resource/BVVIEWER.JS", "text/javascript"},
                                                        {"Config_preview.tx1", "text/plain"},
                                                        {"Skin_preview.zip", "application/zip"},
                                                        {"Scene/a.JPEG", "image/jpeg"},
                                                        {"Sound/s.au", "audio/basic"},
                                                        {"Scene/a.jp1", "application/octet-stream"},
                                                        {"js", "application/octet-stream"},
                                                        {"x.jsx", "application/octet-stream"}};
    for (const auto& [file, type] : rows) EXPECT_EQ(shell::PreviewMimeType(file), type) << file;
}

}  // namespace
