/*
 * Checks that failures of the platform layer reach a caller through one root class without losing
 * detail. Each table entry holds a function that provokes a failure in a scratch folder, with the
 * class, message, code and path expected from it. The test runs the function, catches
 * platform::Error by reference, compares the four, and then compares the message and path of a
 * copy. The folder is made afresh for each entry and removed afterwards, and its name is put into
 * the expected texts only when they are compared.
 */
#include "platform/Error.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/gfx/Font.h"
#include "platform/imaging/Image.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/secret/SecretStore.h"
#include "platform/xml/Dom.h"
#include "platform/xml/Exceptions.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>

namespace {

namespace fs = platform::fs;

// Each of the platform's failures, raised the way the code raises it, is caught as the root and
// keeps its own message, code and path. "{}" in an expected text stands for a scratch folder.
struct ErrorCase {
    // Also the suffix of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::function<void(const std::string& folder)> raise;
    // The exact class thrown. A reference is enough, since type_info objects last as long as the
    // program.
    const std::type_info& type;
    const char* message;
    // Having no code is different from having the code 0: a bundle that cannot be read expects
    // nullopt, the XML exception expects 0.
    std::optional<int> code;
    // In Windows form, and empty when the failure concerns no file.
    const char* path;
};

class ErrorRoot : public ::testing::TestWithParam<ErrorCase> {
protected:
    void SetUp() override { m_folder = fs::MakeTempFolder("BVerror"); }
    void TearDown() override { fs::RemoveTree(m_folder); }

    std::string Expand(const char* text) const {
        // "{}\\key" becomes the folder followed by "\key", and each further "{}" is replaced in
        // turn. The search goes on from where the folder was just put in, so the folder's own path
        // must not contain "{}".
        std::string out = text;
        for (std::size_t at = out.find("{}"); at != std::string::npos; at = out.find("{}", at))
            out.replace(at, 2, m_folder);
        return out;
    }

    std::string m_folder;
};

TEST_P(ErrorRoot, IsCaughtAsTheRootWithItsMessageCodeAndPath) {
    const ErrorCase& c = GetParam();
    // An exception outside the platform::Error family is not caught here. It leaves the test body,
    // and the framework counts it as a failure.
    try {
        c.raise(m_folder);
        FAIL() << "nothing was thrown";
    } catch (const platform::Error& e) {
        // typeid looks through the reference at the object actually thrown, so a class derived
        // from the expected one fails too.
        EXPECT_EQ(typeid(e), c.type) << typeid(e).name();
        EXPECT_EQ(std::string(e.what()), Expand(c.message));
        EXPECT_EQ(e.Code(), c.code);
        EXPECT_EQ(e.Path(), Expand(c.path));
        // A copy, as a rethrow or a catch by value makes, carries the same.
        const platform::Error& copy = platform::Error(e);
        // The copy has lost the derived part, so this holds only if the root itself keeps the
        // message and path instead of leaving them to the derived classes.
        EXPECT_EQ(std::string(copy.what()), Expand(c.message));
        EXPECT_EQ(copy.Path(), Expand(c.path));
    }
}

void WriteInto(const std::string& path) { fs::WriteFileAtomic(path, "x"); }

// The first two entries separate a failure of the system from one found before it: a missing
// folder carries ENOENT, while "C:\\f.txt" has no place on this machine and carries no code.
INSTANTIATE_TEST_SUITE_P(
    Platform, ErrorRoot,
    ::testing::Values(
        ErrorCase{"io_error_with_errno",
                  [](const std::string& folder) { WriteInto(fs::Join(folder, "no\\f.txt")); },
                  typeid(fs::IoError), "write: {}\\no\\f.txt: No such file or directory", ENOENT,
                  "{}\\no\\f.txt"},
        ErrorCase{"io_error_path_not_on_this_machine",
                  [](const std::string&) { WriteInto("C:\\f.txt"); }, typeid(fs::IoError),
                  "write: C:\\f.txt: not a path on this machine", std::nullopt, "C:\\f.txt"},
        ErrorCase{"decode_error",
                  [](const std::string&) {
                      // Five bytes that begin no picture, so decoding fails on the content. No
                      // file is involved, hence the empty path.
                      const std::uint8_t bytes[] = {'h', 'e', 'l', 'l', 'o'};
                      platform::imaging::Decode(bytes);
                  },
                  typeid(platform::imaging::DecodeError), "not a picture", std::nullopt, ""},
        ErrorCase{"resource_error_unreadable_bundle",
                  [](const std::string& folder) {
                      // The bundle does not exist, yet the error carries no system code: its
                      // message says only that the file cannot be read.
                      platform::resources::ResourceLibrary::Open(fs::Join(folder, "none.dll"));
                  },
                  typeid(platform::resources::ResourceError), "{}\\none.dll: cannot be read",
                  std::nullopt, "{}\\none.dll"},
        ErrorCase{"resource_error_bundle_in_memory",
                  [](const std::string&) {
                      // The bytes come from memory, so the name passed beside them takes the
                      // path's place in the message and in Path().
                      platform::resources::ResourceLibrary::FromBytes({'x'}, "memory.dll");
                  },
                  typeid(platform::resources::ResourceError),
                  "memory.dll: not a resource bundle (no ZIP archive)", std::nullopt, "memory.dll"},
        ErrorCase{"secret_error_short_key",
                  [](const std::string& folder) {
                      // A key file that exists but is too short must be refused by Protect.
                      fs::WriteFileAtomic(fs::Join(folder, "key"), "abc");
                      platform::secret::SecretStore(fs::Join(folder, "key")).Protect("pw");
                  },
                  typeid(platform::secret::SecretError),
                  "the key file {}\\key does not hold a valid key", std::nullopt, "{}\\key"},
        ErrorCase{"secret_error_key_cannot_be_created",
                  [](const std::string& folder) {
                      // A plain file stands where the key's folder should be, so creating the key
                      // fails with ENOTDIR. The secret store's error keeps that code and puts the
                      // file layer's message after its own.
                      fs::WriteFileAtomic(fs::Join(folder, "file"), "not a folder");
                      platform::secret::SecretStore(fs::Join(folder, "file\\key")).Protect("pw");
                  },
                  typeid(platform::secret::SecretError),
                  "the key file could not be created: create: {}\\file\\key: Not a directory",
                  ENOTDIR, "{}\\file\\key"},
        ErrorCase{"xml_exception",
                  [](const std::string&) {
                      // A text node refuses children, which is enough to raise the exception
                      // without parsing a document.
                      platform::xml::Node::CreateText("t").AppendChild(
                          platform::xml::Node::CreateElement("e"));
                  },
                  typeid(platform::xml::CXmlException), "This node cannot hold children", 0, ""},
        ErrorCase{"com_error",
                  [](const std::string&) {
                      // The constant appears as hexadecimal in the message and as a plain int in
                      // Code().
                      throw platform::xml::CComError(platform::xml::CComError::kPointer);
                  },
                  typeid(platform::xml::CComError), "XML DOM error 0x80004003",
                  platform::xml::CComError::kPointer, ""},
        // fontconfig and FreeType cannot be made to fail here: the error as the face loader
        // builds it.
        ErrorCase{"font_error",
                  [](const std::string&) {
                      // The message names the file in native form and the path in Windows form,
                      // and both must arrive as they were given.
                      throw platform::gfx::FontError("cannot open font file /f.ttf", "\\f.ttf", 1);
                  },
                  typeid(platform::gfx::FontError), "cannot open font file /f.ttf", 1, "\\f.ttf"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
