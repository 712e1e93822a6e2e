#pragma once
// Writing the skin: the Skin subtree of a project file and a stand-alone skin file (*.sk) with
// its preview picture. Every file the skin names is gathered into the resource folder beside
// the file being written (folder\name.ext keeps them in folder\name) and referred to as
// ".\name\file"; the controls keep their absolute paths in memory.
//
// Gathering a value, in the order the writer meets them (the window's, then each control's):
// - empty, the default-image text or a value ending with the empty-value text: written as ""
//   or "_defaultvalue_", nothing copied;
// - a file that does not exist: notice 63911 (once) in the document's findings and nothing
//   copied; a project file writes it as it stands, relative to the written file, a skin file
//   names it in the resource folder under a name of its own (numbered past the copies of the
//   same save and the files already there, as a copy is);
// - otherwise copied by CopyFileJournaled (same bytes reused, other bytes numbered, the names
//   of missing files kept free), written as the reference to the copy. A copy that fails
//   throws platform::fs::IoError.
// Copies made before a failure stay. UI thread only.

#include "document/skin/CSkinType.h"
#include "platform/gfx/Bitmap.h"
#include "platform/xml/SchemaTypes.h"

#include <string>

class CProjectDocument;

namespace projectio {

// The preview picture a stand-alone skin leaves in its resource folder: a JPEG of the design.
inline constexpr const char* kSkinPreviewName = "_PREVIEW.SKP";
inline constexpr int kSkinPreviewQuality = 95;

// Where the skin goes: inside a project file (tour-path names, link images and actions kept) or
// a stand-alone skin file, which knows no project (every button's tour path "_slideshow_", no
// link image, image and text-link actions emptied).
enum class SkinTarget { ProjectFile, SkinFile };

// The resource folder of a written file: its folder, a backslash, its base name.
std::string SkinResourceFolder(const std::string& path);

// The copy of the file the value names, in the folder (CopyFileJournaled); the value itself
// for an empty value or the default-image text. Throws platform::fs::IoError when the copy
// fails.
std::string CopySkinValueFile(const platform::xml::CSchemaString& value, const std::string& folder);

// The Skin element for the file at path: element 0 the document's window control, then one per
// control of the project's skin-control list, bottom to top, each as it exports itself with its
// file values gathered. Creates the resource folder (a failure to create it shows only as failed
// copies).
CSkinType SaveProjectSkin(const std::string& path, CProjectDocument& document, SkinTarget target);

// Writes the document's skin as a skin file (root Skin: Software, Version, Skin) atomically, then
// its preview into the resource folder. A preview that cannot be drawn or written leaves notice
// 63914 in the document's findings; the skin file is written all the same. Throws as the
// project writer does (platform::xml::CXmlException, platform::fs::IoError).
void SaveSkinFile(const std::string& path, CProjectDocument& document);

// The preview of the document's skin at the window's size: its background colour, its picture
// at its own size (centred where smaller, cut where larger), then the controls bottom to top.
// An empty bitmap for a window of no area or one too large to draw.
platform::gfx::Bitmap DrawSkinPreview(CProjectDocument& document);

}  // namespace projectio
