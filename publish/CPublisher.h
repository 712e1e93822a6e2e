#pragma once
// The publish engine: turns one project document into a published tour folder. The manager
// owns one for the program's run, sets it up before every job and runs it on the job's worker;
// every step reads the document only through its generated element classes and writes only
// below the output folder, through the output-file seam.
//
// Not thread-safe: one job at a time, on its worker; only SetCancel may be called meanwhile.
// The scene image step alone has helpers: a pool of threads that compute scenes' bytes ahead of
// the worker (CScenePool.h), which still publishes them in scene order as it would alone.

#include "document/tour/CVirtualTourType.h"
#include "platform/fs/FolderLock.h"
#include "platform/fs/OutputFile.h"
#include "platform/ui/ModalServices.h"
#include "publish/COutputFiles.h"
#include "publish/CPublishState.h"
#include "publish/CScenePool.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CConfigRun;
class CConfigSection;
class CProgressListener;
class CCompassHotspotType;
class CSceneType;
class CSkinElementType;

class CPublisher {
public:
    // Whether a published file's bytes go out scrambled (the publish options' Encrypt).
    enum class Scramble { No, Yes };

    // The output files are borrowed and must outlive the engine; null uses the disk.
    explicit CPublisher(COutputFiles* outputFiles = nullptr);
    ~CPublisher();
    CPublisher(const CPublisher&) = delete;
    CPublisher& operator=(const CPublisher&) = delete;

    void SetDocument(const CVirtualTourType* document) { m_state.document = document; }
    void SetProjectPath(std::string path) { m_state.projectFile = std::move(path); }
    void SetProgressSink(CProgressListener* sink) { m_state.progressSink = sink; }
    void SetOutputFile(std::string path) { m_state.outputPagePath = std::move(path); }
    void SetEncrypt(bool encrypt) { m_state.encrypt = encrypt; }
    void SetPreviewMode(bool preview) { m_state.preview = preview; }
    void SetOwnerWindow(platform::ui::WindowHandle owner) { m_state.ownerWindow = owner; }
    void SetCancel(bool cancel) { m_cancel.store(cancel); }
    // Whose the output folder is. Another job may publish into a shared one (a folder the author
    // chose), so a run holds it against every other for its whole run; a job's own (a held
    // temporary folder, which its holder has locked already) needs no hold.
    enum class OutputFolderUse { Shared, JobsOwn };
    void SetOutputFolderUse(OutputFolderUse use) { m_folderUse = use; }
    // Lets go of the hold on the output folder that the last run kept (see Publish).
    void ReleaseOutputFolder() { m_outputLock.Release(); }
    // The program folder holding resource/ with the viewer runtime files.
    void SetProgramFolder(std::string folder) { m_programFolder = std::move(folder); }
    const std::string& ProgramFolder() const { return m_programFolder; }
    // The threads that compute scene images ahead of the worker; 0 leaves it all to the worker.
    // By default one per processor core.
    void SetPoolSize(int size) { m_poolSize = std::max(size, 0); }
    int PoolSize() const { return m_poolSize; }
    static int DefaultPoolSize();
    // The decoded pictures of the current (or last) run's images, counted for the tests.
    const CDecodedImageCount& DecodedImages() const { return m_decodedImages; }

    // Every field the steps read and write; other steps of the run set some of them (the skin
    // image step sets the viewer rectangle and the thumbnail size).
    CPublishState& State() { return m_state; }
    const CPublishState& State() const { return m_state; }

    // One job: every step in order, each after its progress report (0 to 95) and only while
    // the cancel flag is clear. True when the run ended without error, also when it was
    // cancelled; false after a failed step, with that step's box shown (the skin image step
    // shows its own) and -1 reported. An exception a step throws ends the run the same way,
    // with the box for it (ShowCaughtException). The manager reports 100.
    //
    // A shared output folder is held (platform::fs::FolderLock) from before the run's first write:
    // one that another job holds ends the run at once, nothing written, with the box of
    // kErrorFolderBusy naming it; where the file system keeps no locks the run goes on unheld. The
    // hold outlasts a run that ended without error, so that what the manager writes after it (the
    // autorun file) is under it too, until ReleaseOutputFolder, the next run or the engine's end;
    // a failed run lets it go before its -1 report.
    bool Publish();

    // Starts a run: the default-value text, then the per-run state emptied.
    void BeginRun();
    void Reset();

    // Output folders and generated names (nothing on disk); always true.
    bool PrepareOutput(std::string outputPagePath);
    // The ten runtime files, then with Encrypt the scrambler tables (code 1), then the output
    // sub-folders (code 2 for a file in the way).
    bool CheckViewerFiles();
    bool CopyViewerFiles();

    // Published names (all lookups compare ASCII letters without case unless said otherwise).
    int FindSource(std::string_view path) const;
    int FindDestination(std::string_view path) const;
    std::string GetPublishedName(std::string_view path) const;
    std::string GetPublishedNameOr(std::string_view path, std::string_view fallback) const;
    int FindScenePath(std::string_view path) const;
    void AddSoundPath(std::string_view path);
    int FindSoundPath(std::string_view path) const;
    int FindTourPath(std::string_view name) const;  // exact
    std::string MakeUniqueName();
    static std::string InsertNumber(std::string_view name, int number);
    // The free target in the folder for a name (numbered variants, spaces and control
    // characters to "_", names with characters above 255 to a unique name); nothing recorded.
    std::string ChooseTarget(std::string_view name, std::string_view folder);
    // Copies into the output, creating the target's folder (one level); 0 or the outcome's code.
    int CopyToOutput(std::string_view source, std::string_view target);

    // Published files: false with the error code set when the file was not published.
    bool PublishFile(std::string_view source, std::string_view folder, std::string_view prefix);
    bool PublishFileOr(std::string_view source, std::string_view folder, std::string_view prefix,
                       std::string_view fallback);
    bool PublishImage(std::string_view source, std::string_view folder, std::string_view prefix,
                      int quality, Scramble scramble);
    bool PublishSceneImages();
    bool RecordThumbnail(std::string_view scenePath, std::string_view sceneFolder);
    // Writes the text's bytes unchanged; 0 or the errno value.
    int WriteTextFile(std::string_view path, std::string_view text, Scramble scramble);

    bool PublishSounds();

    // The applet configuration text: sounds, scenes with their hotspots, tour paths, the skin's
    // controls in skin order and the closing sections, built in memory, encoded and stored
    // under the configuration path. False when the author declined to go on after a compass
    // picture failed to load (no code, nothing stored), or when the text could not be stored
    // (the write's code, the configuration path as the error text). A document lacking a member
    // the writer reads (the project writer never makes one) counts as a failed write.
    bool WriteConfig();
    // A font size in tenths of a point as whole points, truncated toward zero (-15 gives -1).
    static int FontSizeToPoints(int size);

    bool BuildSkinArchive();

    // The skin images: the images of the skin's controls, the map with its hotspots and
    // compasses, the scene hotspots and, for a pop-up window, its close buttons, in that order;
    // records the viewer rectangle and the thumbnail size on the way. A failed file is reported
    // at once; false when the author chose to stop (or the failure ends the run).
    bool PublishSkinImages();
    // The launcher page and the applet page, pure ASCII; false with the error code set (the
    // target as error text) when one cannot be written.
    bool WriteHtmlPages();
    // The viewer applet archive the viewer file step copies and the applet page names.
    static constexpr const char* kViewerArchive = "bvviewer.jar";
    // The script that plays the tour in a browser, which no longer runs the applet: copied
    // into Resource/ by the viewer file step and loaded by the applet page after the applet.
    static constexpr const char* kViewerScript = "bvviewer.js";

    // The box for the current error code naming the path; true when the run may go on.
    bool ReportError(std::string_view path);
    // The box the run driver shows when a step (not the skin images) failed.
    void ShowRunEndingError();

    // The quality of BMP scene images: CompressRate truncated when Compressed, else 0; and the
    // JPEG quality a BMP scene is written at for it (95 outside 1..100).
    static int SceneQuality(bool compressed, double compressRate);
    static int BmpSceneJpegQuality(int quality);

private:
    // A file's published bytes, from its absolute path; nullopt when unreadable.
    using BytesSource = std::function<std::optional<publish::Bytes>(const std::string& absolute)>;

    bool Cancelled() const { return m_cancel.load(); }
    // Holds a shared output folder; false with kErrorFolderBusy when another job holds it.
    bool HoldOutputFolder();
    // The run's end after a failed step, the hold let go: the -1 report.
    void Failed();
    void Report(int percent, unsigned textId);
    std::string Absolute(std::string_view path) const;
    // A destination or a thumbnail of this run.
    bool TakenInRun(std::string_view path) const;
    // An existing file that is one of the files the document names inside the output folder
    // (found by PrepareOutput): an author's file that no other file of the run may replace.
    bool IsSourceInOutput(const std::string& path) const;
    void FindSourcesInOutput();
    bool IsNoFile(std::string_view path) const;
    // Writes bytes to the target, sets the code on failure.
    bool WriteBytes(std::string_view target, std::span<const std::uint8_t> bytes);
    void Record(std::string_view source, std::string target, std::string_view prefix);
    // The resource folder's script of that name into Resource/, its name taken for the run;
    // false with the code set and the target as the error text.
    bool CopyScript(const char* name);
    bool PublishOneSound(std::string_view path);
    // PublishImage and RecordThumbnail with the bytes from the source, asked for only when
    // the file is not copied as it is and the name is free.
    bool PublishImageFrom(std::string_view source, std::string_view folder, std::string_view prefix,
                          Scramble scramble, const BytesSource& fileBytes);
    bool RecordThumbnailFrom(std::string_view scenePath, std::string_view sceneFolder,
                             const BytesSource& thumbnailBytes);
    std::vector<CScenePool::Job> SceneJobs(const std::vector<std::string>& paths, int quality,
                                           bool thumbnails) const;
    const CImageScrambler* SceneScrambler() const;
    bool AskGoOn(unsigned beforeId, std::string_view path, unsigned afterId, unsigned captionId);
    // One member of the skin image step: published into the skin folder, reported on failure;
    // false ends the step. The Or form publishes the resource folder's fallback file in place
    // of the default-value text.
    bool PublishSkinMember(std::string_view path);
    bool PublishSkinMemberOr(std::string_view path, std::string_view fallbackFile);
    bool PublishSkinElement(const CSkinElementType& element);
    bool PublishMapImages();
    bool PublishHotspotImages(const CHotspotType& hotspot);
    bool WritePage(std::string_view path, std::string_view text);

    // The configuration passes, in the order of the text; each appends to the run.
    void CollectConfigTables(CConfigRun& run);
    void WriteConfigScenes(CConfigRun& run);
    void WriteConfigSceneHotspots(CConfigSection& section, const std::string& scenePrefix,
                                  const CSceneType& scene);
    // The .fov value of a flat scene and whether its picture may move in the viewer.
    int FitFlatScene(const CSceneType& scene, bool& movable) const;
    void WriteConfigPaths(CConfigRun& run);
    // False when the author declined to go on (a compass).
    bool WriteConfigSkin(CConfigRun& run);
    void WriteConfigWindow(CConfigRun& run, const CSkinElementType& element);
    void WriteConfigViewer(CConfigRun& run, const CSkinElementType& element);
    bool WriteConfigMap(CConfigRun& run, const CSkinElementType& element);
    bool WriteConfigCompass(CConfigSection& section, int index, const CCompassHotspotType& compass);
    void WriteConfigImageSet(CConfigRun& run, const CSkinElementType& element);
    void WriteConfigListbox(CConfigRun& run, const CSkinElementType& element);
    void WriteConfigCombobox(CConfigRun& run, const CSkinElementType& element);
    void WriteConfigButton(CConfigRun& run, const CSkinElementType& element);
    void WriteConfigThumbnail(CConfigRun& run, const CSkinElementType& element);
    void WriteConfigAgentInfo(CConfigRun& run, const CSkinElementType& element);
    void WriteConfigTextLink(CConfigRun& run, const CSkinElementType& element);
    void WriteConfigSceneDescription(CConfigRun& run, const CSkinElementType& element);
    void WriteConfigStatusbar(CConfigRun& run, const CSkinElementType& element);
    void WriteConfigLabel(CConfigRun& run, const CSkinElementType& element);
    // The closing sections and the version line, then the encoded text stored.
    bool StoreConfig(CConfigRun& run);

    CPublishState m_state;
    std::atomic<bool> m_cancel{false};
    std::string m_programFolder;
    CDiskOutputFiles m_disk;
    COutputFiles& m_files;
    OutputFolderUse m_folderUse = OutputFolderUse::Shared;
    platform::fs::FolderLock m_outputLock;
    // The output folders this run has swept of killed writers' temporaries.
    platform::fs::OutputSweeps m_sweeps;
    CDecodedImageCount m_decodedImages;
    int m_poolSize = DefaultPoolSize();
};
