#pragma once
// What the writer tests share: a temporary folder the files are written to, the English
// library, element services with the skin's window control over a fake 400 x 300 canvas window,
// and a document over a project of the test's own with that window control.

#include "core/FileHelpers.h"
#include "document/tour/CVirtualTourDoc.h"
#include "document/tour/CVirtualTourType.h"
#include "model/tourpath/CPathIconElement.h"
#include "model/tourpath/CTimeMarker.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/secret/SecretStore.h"
#include "project/CProject.h"
#include "project/CProjectDocument.h"
#include "resources/ResourceIds.h"
#include "tests/model/support/EnglishLanguage.h"
#include "tests/model/support/FakeElementServices.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace writertest {

// A fixture file of the writer tests, as a Windows-form path.
inline std::string WriterFixture(const std::string& name) {
    return platform::fs::FromNative(bvtest::FixturesDir() + "/projectio/writer/" + name);
}
// A picture of the element model's fixtures.
inline std::string ModelFixture(const std::string& name) {
    return platform::fs::FromNative(bvtest::FixturesDir() + "/model/" + name);
}

inline std::string ReadText(const std::string& path) {
    return platform::fs::ReadTextFile(path).value_or("<unreadable " + path + ">");
}

inline std::vector<std::string> EntryNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : platform::fs::ListFolder(folder)) names.push_back(entry.name);
    return names;
}

// The project the new-project template stands for: the window control's defaults, the
// slide-show path with the time marker before any frame, the FTP page name and the compression
// rate a new tour starts with.
inline void MakeTemplateProject(CProjectDocument& document) {
    document.GetWindowControl().InitNew();
    CProject& project = document.GetProject();
    project.GetFrames().Add(std::make_unique<CTimeMarker>(0, 0, 10, CTimeMarker::kCreatedHeight));
    auto slideshow = std::make_unique<CPathIconElement>();
    slideshow->SetName(platform::resources::LoadString(res::kStrSlideshowPathName));
    slideshow->SetRect(0, 0, CProjectDocument::kDefaultPathRowWidth, 20);
    project.GetPaths().Add(std::move(slideshow));
    project.GetPublishSettings().ftp.fileName = "sample.html";
    project.GetPublishSettings().compressRate = 75;
}

class WriterTest : public ::testing::Test {
protected:
    WriterTest()
        : folder(platform::fs::MakeTempFolder("bvwrite")),
          store(platform::fs::Join(folder, "key")) {}
    ~WriterTest() override { platform::fs::RemoveTree(folder); }

    std::string File(const std::string& name) const { return platform::fs::Join(folder, name); }
    // Copies a fixture picture to a file of the folder, making its folders.
    std::string Place(const std::string& fixture, const std::string& name) {
        const std::string target = File(name);
        platform::fs::CreateFolders(GetFolderPath(target));
        EXPECT_TRUE(platform::fs::CopyFile(fixture, target, platform::fs::Overwrite::Yes));
        return target;
    }
    std::string DefaultImage() const {
        return platform::resources::LoadString(res::kStrDefaultImage);
    }
    // The written file read back through the binding.
    CVirtualTourType ReadBack(const std::string& name) const {
        return CVirtualTourType(CVirtualTourDoc().Load(File(name)));
    }

    EnglishLanguage english;
    modeltest::FakeElementServices services;
    ScopedElementServices installed{services};
    std::string folder;
    platform::secret::SecretStore store;
    CProject project;
    CProjectDocument document{project, services.windowControl};
};

}  // namespace writertest
