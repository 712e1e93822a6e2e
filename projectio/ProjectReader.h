#pragma once
// Reading a project file (*.vtp) into a project document. LoadProjectFile parses the file once
// and hands the parsed root to six part loaders, in this order: the skin, the scenes with their
// hotspots, the tour paths with their frames, the link map, the map and the publish options.
// Each part loader empties the part of the document it rebuilds and refills it in file order;
// every file path the file holds is made absolute against the project file (MakeAbsolutePath).
// The file is parsed as it is read, and the scenes, most of a large file, are read as the parse
// meets each one and their elements let go at once, so that neither the file's text nor a tree
// of every scene stands in memory beside the model; the scene loader then takes them over, and
// a fault in a scene fails the load only in that loader's turn.
//
// Nothing here catches: a file that does not parse or lacks a required element throws
// platform::xml::CXmlException, a failure of the XML layer itself platform::xml::CComError.
// There is no rollback: the parts loaded before the failure are replaced, the part being loaded
// keeps what was appended to it, the parts after it keep their content. Callers therefore load
// into a fresh document and swap it in on success (OpenProjectFile).
//
// Numbers the loaded figures 1, 2, 3 ... per kind in file order: the load resets every kind's
// counter first. The frame grid's scale is the current g_TimeStep and g_RowHeight; the path
// rows take the document's path-row width. UI thread only.

#include "document/tour/CVirtualTourType.h"
#include "platform/secret/SecretStore.h"
#include "project/CProject.h"
#include "projectio/ProjectFiles.h"

#include <string>

class CProjectDocument;
struct CLoadFindings;
struct CPublishSettings;

namespace projectio {

// Sets the counters of every numbered figure kind to 0: skin buttons (all kinds), image, label
// and text-link controls, the four scene and four map hotspot kinds and the compasses.
void ResetFigureNumbering();

// Reads the project file at the absolute path into the document: the counters reset, the file
// parsed once, the six part loaders, then, with RecentList::Add, the path goes first in the
// recent-project list (whose own failures it reports itself and never throws). Stored
// passwords open with the store's key. The document's findings are cleared first and collect
// what the load met (see LoadPublishOptions).
void LoadProjectFile(const std::string& path, CProjectDocument& document, RecentList recent,
                     platform::secret::SecretStore& store = platform::secret::DefaultStore());

// The scenes of the root's SceneSet (required), each with its hotspots. A scene missing a
// required child is not added; the scenes before it are. The Speed of a scene is required
// only when it has a ViewerOption; without one the scene gets viewer option 0 and speed 20.
// Each line feed of a description is held as carriage return and line feed.
void LoadSceneSet(const std::string& path, const CVirtualTourType& root,
                  CProject::SceneArray& scenes);

// The tour paths of the root's TourPathSet (required; its DefaultPath is required once there
// is a path). The frame list gets a fresh time marker at 0 as its first figure, then the frames
// row by row; the path list one locked row per path at row i x g_RowHeight, rowWidth wide.
// Every load ends with exactly one slide-show row, in row 0, the document's slide-show path
// under the localized name: the first path stored as "_slideshow_" or "SlideShow" moves there
// with its frames (the rows above it one lower); any later one becomes an ordinary path under
// the next free new-path name (text 62562 and a number) and is not the default; a file without
// one gets a new row 0 named text 62553 (the default only when no loaded path is), every loaded
// row one lower. A frame's Time below 1 reads as 1; lefts and tops beyond the int range
// saturate.
void LoadTourPaths(const std::string& path, const CVirtualTourType& root, CFigureList& frames,
                   CFigureList& paths, int rowWidth, CProjectDocument& document);

// The nodes of the root's LinkMap (required): 20 x 20 markers named by the scene's image path.
void LoadLinkMap(const std::string& path, const CVirtualTourType& root, CFigureList& linkMap);

// The hotspots and compasses of the root's Map (required) into the project's map items, then
// the map's picture into the document's map image path, which stays empty when the picture
// does not load.
void LoadMap(const std::string& path, const CVirtualTourType& root, CProjectDocument& document);

// The root's PublishOption (required, with every child) into the settings. A stored password
// that does not unprotect with the store's key is kept as read and never used as a password:
// the findings then say so (unrecoverablePassword) and hold one notice 63910 for the load.
void LoadPublishOptions(const std::string& path, const CVirtualTourType& root,
                        CPublishSettings& settings, CLoadFindings& findings,
                        platform::secret::SecretStore& store);

}  // namespace projectio
