#pragma once
// What the project reader's tests share: a document over a project and a window control of
// its own (on a fake canvas window, as the shell's fresh documents are), the English library
// for the localized names, and the hand-written project of tests/fixtures/projectio copied into
// a folder of the test's own with its placeholders filled in.

#include "model/skin/CWindowControl.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/secret/SecretStore.h"
#include "project/CProject.h"
#include "project/CProjectDocument.h"
#include "tests/model/support/EnglishLanguage.h"
#include "tests/model/support/FakeCanvasWnd.h"
#include "tests/model/support/FakeEditor.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace projectiotest {

// A project with a skin window of its own and the document over both.
struct LoadTarget {
    CProject project;
    modeltest::FakeCanvas canvas;
    modeltest::FakeCanvasWnd window{&canvas, 400, 300};
    CWindowControl windowControl{window};
    CProjectDocument document{project, windowControl};
};

// One text replacement in the fixture: the first occurrence of from becomes to.
struct Edit {
    std::string from;
    std::string to;
};

inline std::string FixturePath(const std::string& name) {
    return platform::fs::FromNative(bvtest::FixturesDir() + "/projectio/" + name);
}

inline std::string ReadFixture(const std::string& name) {
    const auto text = platform::fs::ReadTextFile(FixturePath(name));
    EXPECT_TRUE(text.has_value()) << name;
    return text.value_or("");
}

// Replaces the first occurrence; a fixture without it is a broken test.
inline std::string Apply(std::string text, const Edit& edit) {
    const std::size_t at = text.find(edit.from);
    EXPECT_NE(at, std::string::npos) << edit.from;
    if (at != std::string::npos) text.replace(at, edit.from.size(), edit.to);
    return text;
}

class ProjectFolder : public ::testing::Test {
protected:
    ProjectFolder()
        : folder(platform::fs::MakeTempFolder("bvpread")),
          store(platform::fs::Join(folder, "key")) {}
    ~ProjectFolder() override { platform::fs::RemoveTree(folder); }

    std::string File(const std::string& name) const { return platform::fs::Join(folder, name); }

    // The fixture project as name in the test's folder, beside a copy of its map picture: the
    // FTP password protected with the test's key, the e-mail password an older clear one,
    // then the edits.
    std::string WriteProject(const std::vector<Edit>& edits = {},
                             const std::string& name = "tour.vtp") {
        std::string text = ReadFixture("tour.vtp");
        text = Apply(text, {"@FTP_PASSWORD@", store.Protect(kFtpPassword)});
        text = Apply(text, {"@EMAIL_PASSWORD@", kEmailPassword});
        for (const Edit& edit : edits) text = Apply(text, edit);
        platform::fs::WriteFileAtomic(File(name), text);
        const auto picture = platform::fs::ReadFile(FixturePath("map.png"));
        EXPECT_TRUE(picture.has_value());
        const platform::fs::Bytes bytes = picture.value_or(platform::fs::Bytes());
        platform::fs::WriteFileAtomic(File("map.png"), bytes.data(), bytes.size());
        return File(name);
    }

    static constexpr const char* kFtpPassword = "ftp-s3cret";
    static constexpr const char* kEmailPassword = "mail-plain";

    EnglishLanguage language;
    std::string folder;
    platform::secret::SecretStore store;
};

}  // namespace projectiotest
