#pragma once
// The skin reader's private half: the value conversions that depend on where the skin comes
// from, the window reader and the readers of the twelve control kinds. Only the skin reader
// and its tests include it.

#include "document/skin/CSkinElementType.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct CLoadFindings;
class CSkinControl;
class CWindowControl;

namespace projectio::skinreader {

// Where a skin is read from; the two differ in how they take the files the skin names and in
// how they read a stored button of kind 16.
enum class SkinSource { ProjectFile, SkinFile };

// The path conversions of one read.
class CSkinPaths {
public:
    // A project's own skin: paths resolve against the project file and are taken as they
    // resolve; nothing is copied.
    static CSkinPaths ForProjectFile(std::string projectPath);
    // A stand-alone skin: paths resolve against the skin file (an absolute path); the files
    // are copied into the resource folder, and what cannot be taken is reported in the
    // findings, which must outlive the object.
    static CSkinPaths ForSkinFile(std::string skinPath, std::string resourceFolder,
                                  CLoadFindings& findings);

    SkinSource Source() const { return m_source; }

    // A file of the skin (a picture, a help file, an image movie, a mask). Absolute against the
    // file read; "_defaultvalue_" and "default" give the default-image text and an empty value
    // stays empty. From a skin file, only a file inside the skin file's folder is taken: one
    // outside becomes the default-image text (notice 63912), a missing one keeps its absolute
    // path and is not copied (notice 63911), any other is copied into the resource folder and
    // the copy's path is returned. Throws platform::fs::IoError when an existing file cannot
    // be copied.
    std::string SkinFile(const std::string& value);
    // A path that names a scene of the project (a button's link image, an action's image
    // path): made absolute like a skin file, never checked or copied.
    std::string Link(const std::string& value) const;

private:
    CSkinPaths(SkinSource source, std::string basePath, std::string resourceFolder,
               CLoadFindings* findings);

    SkinSource m_source;
    std::string m_basePath;
    std::string m_resourceFolder;
    CLoadFindings* m_findings;
};

// Sets the window values of a Window element on the window control: size, background,
// title, scroll bars and loading screen. Throws platform::xml::CXmlException for a missing
// child; the values read before it stay set.
void ReadWindow(const CWindowControlType& record, CWindowControl& window, CSkinPaths& paths);

// One row per control kind, in the order a skin element is tested for them.
struct SkinKindReader {
    const char* element;
    int (CSkinElementType::*count)() const;
    std::unique_ptr<CSkinControl> (*read)(const CSkinElementType& element, CSkinPaths& paths);
};
const std::vector<SkinKindReader>& SkinKindReaders();

// The control of the first kind the element holds exactly once, made by the creation
// protocol (kind, InitNew, placement, values) but without LoadPicture; null for an element
// that holds no such kind. Throws platform::xml::CXmlException for a missing child, and then
// nothing is made.
std::unique_ptr<CSkinControl> ReadControl(const CSkinElementType& element, CSkinPaths& paths);

}  // namespace projectio::skinreader
