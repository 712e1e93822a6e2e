#pragma once
// Every field of the publish engine, in one structure that its steps share. The tables and the
// error state describe the current run only; Reset empties them.

#include "platform/ui/ModalServices.h"
#include "publish/CImageScrambler.h"
#include "publish/CPathTable.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CProgressListener;
class CVirtualTourType;

// A thumbnail made in this run and the scene image it was made for.
struct CThumbnailEntry {
    std::string scenePath;  // as the document holds it
    std::string path;       // full path in the scene folder
};

struct CPublishState {
    const CVirtualTourType* document = nullptr;  // not owned
    CProgressListener* progressSink = nullptr;   // not owned
    platform::ui::WindowHandle ownerWindow = nullptr;
    std::string outputPagePath;
    std::string outputFolder;
    std::string sceneFolder;
    std::string skinFolder;
    std::string soundFolder;
    std::string resourceOutputFolder;
    std::string projectFile;
    std::string tourName;
    std::string skinArchiveName;
    std::string skinArchivePath;
    std::string appletPagePath;
    std::string appletPageName;
    std::string configPath;
    std::string configFileName;
    std::string defaultValueText;
    int thumbnailWidth = -1;
    int thumbnailHeight = -1;
    int errorCode = 0;
    std::string errorText;
    bool encrypt = false;
    bool preview = false;
    int skinArchiveItemCount = 0;
    int viewerLeft = -1;
    int viewerTop = -1;
    int viewerRight = -1;
    int viewerBottom = -1;
    int uniqueNameCounter = 0;
    std::string programFolder;
    std::string resourceFolder;
    CPathTable publishedSources;
    CPathTable publishedDestinations;
    std::vector<std::string> publishedReferences;
    CPathTable scenePaths;
    std::vector<int> sceneKinds;
    CPathTable soundPaths;
    CPathTable tourPathNames{CPathTable::Compare::Exact};
    std::vector<CThumbnailEntry> thumbnails;
    // Published files that were their own targets (an author's file already in the output
    // folder): counted as published, packed like the rest, never deleted.
    std::vector<std::string> inPlaceTargets;
    // The thumbnails' index by scene path and the thumbnail paths taken, both keyed by the path
    // with ASCII letters in lower case; kept beside the list by the thumbnail step.
    std::unordered_map<std::string, std::size_t> thumbnailByScene;
    std::unordered_set<std::string> thumbnailPathsTaken;
    // The existing files inside the output folder that the document names, found before the
    // run writes anything.
    std::vector<std::string> sourcesInOutput;
    // Loaded by the viewer file check when Encrypt is set.
    std::optional<CImageScrambler> scrambler;
};
