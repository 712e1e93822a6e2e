#pragma once
// The path entry points of project (*.vtp) and skin (*.sk) files: open and save without any
// window. The shell's lifecycle shows the boxes; the publish engine and the test driver call
// them too. Each raises the exceptions that the error triples of the callers tell apart:
// platform::xml::CXmlException for a file that is not the XML it must be, platform::xml::
// CComError for a failure of the XML layer itself, and any other platform::Error (a file that
// cannot be read or written, a password that cannot be protected) for the rest.
//
// A failed call leaves its target file as it was. A load fills the project it is given, which
// callers pass fresh and swap in on success, so a failure never reaches the open project.
// UI thread only.

#include "model/CFigureList.h"
#include "platform/Error.h"
#include "platform/secret/SecretStore.h"
#include "platform/xml/Dom.h"
#include "project/CProjectDocument.h"

#include <functional>
#include <string>
#include <string_view>

class CProject;
class CProjectDocument;

namespace projectio {

// Whether a written or opened project goes first in the recent list of the program's config.xml.
enum class RecentList { Leave, Add };
// Whether the project file keeps the local publish output path (a comparison leaves it out).
enum class OutputPath { Omit, Write };

// What the files cannot hold yet or a step that cannot be taken; the "other" error of a triple.
class ProjectFileError : public platform::Error {
public:
    explicit ProjectFileError(std::string message, std::string path = {})
        : platform::Error(std::move(message), std::move(path)) {}
};

// Reads the project file at the absolute path into fresh, a document over a project and a
// window control of its own (LoadProjectFile), and only when the whole load succeeded runs
// beforeSwap and swaps fresh's content into target (CProjectDocument::SwapContent). Afterwards
// fresh holds target's former content, for the caller to free once nothing points into it; a
// failure leaves target as it was and fresh with what the load read. Stored passwords open with
// the store's key; one that does not open stays unrecoverable, as it was read, and the findings
// say so. With RecentList::Add the path goes first in the recent list, on success only. The
// figure numbering counters, which the load resets, are put back when it fails.
void OpenProjectFile(std::string_view path, CProjectDocument& target, CProjectDocument& fresh,
                     RecentList recent, const std::function<void()>& beforeSwap = {},
                     platform::secret::SecretStore& store = platform::secret::DefaultStore());
// Writes the document's project to the absolute path (ProjectWriter.h): the file is replaced
// atomically and the skin's files are gathered into the resource folder beside it. Passwords
// are written protected with the store's key; when that fails, so does the save, and nothing is
// written. Notices (a skin file that is missing) go to the document's findings. With
// publishOptions, the file's PublishOption element as its parse gives it (SaveProjectFile).
void SaveProjectAs(std::string_view path, CProjectDocument& document, RecentList recent,
                   OutputPath output,
                   platform::secret::SecretStore& store = platform::secret::DefaultStore(),
                   platform::xml::Document* publishOptions = nullptr);
// Reads the skin file at the absolute path into the document's skin (LoadSkinFile in
// SkinReader.h, where it is defined): into a fresh skin first, which is swapped in only when the
// whole file was read. Then the window control holds the file's window values (its placed
// progress bar flag stays), the skin-control list the file's controls, the findings the load's
// notices and one-per-skin kinds, and the numbering continues from the loaded controls. Returns
// the controls replaced, for the caller to free once its pages let go of them. A failure leaves
// the skin, the numbering and the findings as they were (files already copied into the resource
// folder of projectPath stay there).
[[nodiscard]] CFigureList OpenSkinFile(std::string_view path, CProjectDocument& document,
                                       std::string_view projectPath);
// Writes the document's skin as a skin file at the absolute path, with its resource folder and
// preview (SkinWriter.h). Notices (a missing skin file, a preview not written) go to the
// document's findings.
void SaveSkinAs(std::string_view path, CProjectDocument& document);

// The same four operations as one seam, so that the lifecycle can be tested against a fake.
class CProjectFiles {
public:
    virtual ~CProjectFiles() = default;
    // Reads the project file into a fresh document (LoadProjectFile); the caller swaps it in.
    // A failure puts the figure numbering counters back as they were.
    virtual void OpenProject(std::string_view path, CProjectDocument& fresh, RecentList recent) = 0;
    // SaveProjectAs: the document's project, window control, map picture and slide-show row.
    virtual void SaveProject(std::string_view path, CProjectDocument& document, RecentList recent,
                             OutputPath output) = 0;
    // OpenSkinFile: returns the controls replaced, for the caller to free once its pages let go.
    [[nodiscard]] virtual CFigureList OpenSkin(std::string_view path, CProjectDocument& document,
                                               std::string_view projectPath) = 0;
    virtual void SaveSkin(std::string_view path, CProjectDocument& document) = 0;
};

// The seam over the functions above.
class CDiskProjectFiles final : public CProjectFiles {
public:
    void OpenProject(std::string_view path, CProjectDocument& fresh, RecentList recent) override;
    void SaveProject(std::string_view path, CProjectDocument& document, RecentList recent,
                     OutputPath output) override {
        SaveProjectAs(path, document, recent, output);
    }
    [[nodiscard]] CFigureList OpenSkin(std::string_view path, CProjectDocument& document,
                                       std::string_view projectPath) override {
        return OpenSkinFile(path, document, projectPath);
    }
    void SaveSkin(std::string_view path, CProjectDocument& document) override {
        SaveSkinAs(path, document);
    }
};

}  // namespace projectio
