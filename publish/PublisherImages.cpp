// Published images, thumbnails and the file writers.
#include "publish/CPublisher.h"

#include "core/FileHelpers.h"
#include "core/MessageBoxes.h"
#include "core/UserPaths.h"
#include "platform/Assert.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/imaging/Image.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/text/Utf8.h"
#include "publish/CScenePool.h"
#include "publish/PublishErrors.h"
#include "publish/config/ValueForms.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <unordered_set>

namespace {

using platform::text::EqualsIgnoreAsciiCase;

constexpr int kFileJpegQuality = 95;
constexpr const char* kThumbnailSuffix = "$nail$.jpg";

// The name's last "." and what follows; empty without one.
std::string_view LastExtension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

std::string_view WithoutExtension(std::string_view name) {
    return name.substr(0, name.size() - LastExtension(name).size());
}

bool IsBmp(std::string_view name) { return EqualsIgnoreAsciiCase(LastExtension(name), ".bmp"); }

// The name a file is published under before blanks and collisions: a BMP becomes a JPEG, and a
// scrambled scene's picture extension gets its "1" form.
std::string PublishedBaseName(std::string_view source, CPublisher::Scramble scramble) {
    std::string name = GetFileName(source);
    // The BMP step comes first, so that the new .jpg can take its scrambled form below: hall.bmp
    // becomes hall.jpg and, when scrambled, hall.jp1. The table has no entry for .bmp itself.
    if (IsBmp(name)) name = std::string(WithoutExtension(name)) + ".jpg";
    if (scramble == CPublisher::Scramble::No) return name;
    const std::string_view extension = LastExtension(name);
    for (const auto& [plain, scrambled] :
         {std::pair{".jpg", ".jp1"}, std::pair{".png", ".pn1"}, std::pair{".gif", ".gi1"}}) {
        if (EqualsIgnoreAsciiCase(extension, plain)) {
            return std::string(WithoutExtension(name)) + scrambled;
        }
    }
    return name;
}

}  // namespace

// 0 stands for no compression asked for; BmpSceneJpegQuality turns it into the default.
int CPublisher::SceneQuality(bool compressed, double compressRate) {
    return compressed ? publish::SaturateToInt(compressRate) : 0;
}

// A setting out of range gives the default and is not clamped: 80 stays 80, while 0 and 150 both
// give 95.
int CPublisher::BmpSceneJpegQuality(int quality) {
    return quality >= 1 && quality <= 100 ? quality : kFileJpegQuality;
}

// Turns the writer's error number into the engine's code and leaves it in m_state for the caller
// to act on. Success does not clear an earlier code.
bool CPublisher::WriteBytes(std::string_view target, std::span<const std::uint8_t> bytes) {
    m_sweeps.Before(target);
    const int code = publish::ErrorCodeForWrite(m_files.WriteFile(target, bytes));
    if (code == publish::kErrorNone) return true;
    m_state.errorCode = code;
    // The disk-full box names no file, so the text is left as it was.
    if (code != publish::kErrorDiskFull) m_state.errorText = std::string(target);
    return false;
}

bool CPublisher::PublishFile(std::string_view source, std::string_view folder,
                             std::string_view prefix) {
    return PublishImage(source, folder, prefix, kFileJpegQuality, Scramble::No);
}

bool CPublisher::PublishFileOr(std::string_view source, std::string_view folder,
                               std::string_view prefix, std::string_view fallback) {
    return PublishFile(source == m_state.defaultValueText ? fallback : source, folder, prefix);
}

bool CPublisher::PublishImage(std::string_view source, std::string_view folder,
                              std::string_view prefix, int quality, Scramble scramble) {
    // The lambda runs only when new bytes are needed, that is for a BMP or a scrambled image. By
    // then PublishImageFrom has asserted that the scrambler is loaded, which the dereference below
    // relies on.
    return PublishImageFrom(source, folder, prefix, scramble, [&](const std::string& absolute) {
        return publish::ComputeFileBytes(absolute, IsBmp(source), BmpSceneJpegQuality(quality),
                                         scramble == Scramble::Yes ? &*m_state.scrambler : nullptr,
                                         m_decodedImages);
    });
}

// Null means that scene bytes stay unscrambled.
const CImageScrambler* CPublisher::SceneScrambler() const {
    return m_state.encrypt && m_state.scrambler ? &*m_state.scrambler : nullptr;
}

// Publishes an image once per run: picks a free target name, then either copies the file or writes
// the bytes that fileBytes computes, and records the target so that GetPublishedName finds it. A
// failure sets m_state.errorCode and records nothing, so a later use of the same source tries
// again.
bool CPublisher::PublishImageFrom(std::string_view source, std::string_view folder,
                                  std::string_view prefix, Scramble scramble,
                                  const BytesSource& fileBytes) {
    if (IsNoFile(source)) return true;
    m_files.CreateFolder(folder);
    if (FindSource(source) >= 0) return true;
    BV_ASSERT(scramble == Scramble::No || m_state.scrambler,
              "scrambling without the scrambler tables");
    const std::string absolute = Absolute(source);
    std::string target = ChooseTarget(PublishedBaseName(absolute, scramble), folder);
    if (!platform::fs::FileExists(absolute)) {
        m_state.errorCode = publish::kErrorSourceMissing;
        m_state.errorText = absolute;
        return false;
    }
    const bool copied = !IsBmp(source) && scramble == Scramble::No;
    // A copy may land on its own source (published in place below); converted or scrambled
    // bytes never replace it. Neither lands on another file of the author's in the output
    // folder that the tour names: that one waits for its own turn. Both take the next free
    // numbered name instead.
    const auto unusable = [&](const std::string& path) {
        const bool own = platform::fs::SameFile(absolute, path);
        return copied ? !own && IsSourceInOutput(path) : own || IsSourceInOutput(path);
    };
    // Numbers go into the name first chosen, so they do not pile up: pano.jpg is followed by
    // pano_1.jpg and pano_2.jpg, not pano_1_2.jpg. The inner loop passes over names taken in this
    // run, then the outer test checks the new name.
    const std::string chosen = GetFileName(target);
    for (int n = 1; unusable(target); ++n) {
        target = platform::fs::Join(folder, InsertNumber(chosen, n));
        while (TakenInRun(target)) target = platform::fs::Join(folder, InsertNumber(chosen, ++n));
    }
    if (copied) {
        // A source already at its target is published as it is, and stays the author's.
        if (platform::fs::SameFile(absolute, target)) {
            m_state.inPlaceTargets.push_back(target);
            Record(source, std::move(target), prefix);
            return true;
        }
        const int code = CopyToOutput(absolute, target);
        if (code != publish::kErrorNone) {
            m_state.errorCode = code;
            if (code == publish::kErrorSourceMissing) m_state.errorText = std::string(source);
            if (code == publish::kErrorInUse || code == publish::kErrorWriteFailed) {
                m_state.errorText = target;
            }
            return false;
        }
        Record(source, std::move(target), prefix);
        return true;
    }
    const std::optional<publish::Bytes> bytes = fileBytes(absolute);
    if (!bytes) {
        m_state.errorCode = publish::kErrorUnreadable;
        return false;
    }
    if (!WriteBytes(target, *bytes)) return false;
    Record(source, std::move(target), prefix);
    return true;
}

// Only Yes goes on; any other answer counts as a refusal.
bool CPublisher::AskGoOn(unsigned beforeId, std::string_view path, unsigned afterId,
                         unsigned captionId) {
    const std::string text = platform::resources::LoadString(beforeId) + ShownPath(path) +
                             platform::resources::LoadString(afterId);
    const int answer = OwnedMessageBox(platform::ui::kMbYesNo | platform::ui::kMbIconQuestion, text,
                                       platform::resources::LoadString(captionId));
    return answer == platform::ui::kIdYes;
}

// Publishes the scene images in tour order, each followed by its thumbnail. The pool computes
// bytes, while names, writes, tables and boxes are handled here, one scene at a time. For an
// unreadable or missing image the author is asked whether to go on; another failure ends the loop
// with false.
bool CPublisher::PublishSceneImages() {
    const CVirtualTourType* document = m_state.document;
    if (document == nullptr || !document->HasSceneSet()) return true;
    int quality = 0;
    if (document->HasPublishOption()) {
        const CPublishOptionType options = document->GetPublishOption();
        quality = SceneQuality(options.GetCompressed(), options.GetCompressRate());
    }
    const auto each = document->GetSceneSet().EachScene();
    const std::vector<CSceneType> scenes(each.begin(), each.end());
    const int count = static_cast<int>(scenes.size());
    std::vector<std::string> paths;
    paths.reserve(scenes.size());
    for (const CSceneType& scene : scenes) paths.push_back(scene.GetFilePath());
    const bool thumbnails = m_state.thumbnailWidth > 0 && m_state.thumbnailHeight > 0;
    CScenePool pool(SceneJobs(paths, quality, thumbnails), m_poolSize, m_state.thumbnailWidth,
                    m_state.thumbnailHeight, SceneScrambler(), m_decodedImages);
    // The images take the progress from 25 towards 75: with four scenes the step is 12.5 and the
    // reports are 25, 37, 50 and 62, cut to whole numbers. The count test keeps an empty tour from
    // dividing by zero.
    const float step = count > 0 ? 50.0f / static_cast<float>(count) : 0.0f;
    for (int i = 0; i < count; ++i) {
        if (Cancelled()) return true;
        Report(static_cast<int>(25.0f + static_cast<float>(i) * step), res::kStrPublishSceneImages);
        const std::string& path = paths[static_cast<std::size_t>(i)];
        // A scene the author chose to go on without leaves its code behind; uncleared, it would
        // make the switch below ask again for the next good scene.
        m_state.errorCode = publish::kErrorNone;
        // A BMP the worker converts itself gives its thumbnail from the same decode.
        std::optional<publish::Bytes> convertedThumbnail;
        const bool ok = PublishImageFrom(
            path, m_state.sceneFolder, "Scene/", m_state.encrypt ? Scramble::Yes : Scramble::No,
            [&](const std::string& absolute) -> std::optional<publish::Bytes> {
                // Without a result from the pool, as for a repeated path, the work is done here
                // instead.
                auto& computed = pool.Get(i).file;
                if (computed) return std::move(*computed);
                if (IsBmp(path) && thumbnails) {
                    auto both = publish::ComputeBmpAndThumbnail(
                        absolute, BmpSceneJpegQuality(quality), SceneScrambler(),
                        m_state.thumbnailWidth, m_state.thumbnailHeight, m_decodedImages);
                    if (!both) return std::nullopt;
                    convertedThumbnail = std::move(both->second);
                    return std::move(both->first);
                }
                return publish::ComputeFileBytes(absolute, IsBmp(path),
                                                 BmpSceneJpegQuality(quality), SceneScrambler(),
                                                 m_decodedImages);
            });
        // The switch below has a question for a missing scene, whereas kErrorSourceMissing would
        // fall into its default and end the run.
        if (!ok && m_state.errorCode == publish::kErrorSourceMissing) {
            m_state.errorCode = publish::kErrorSceneMissing;
        }
        // A thumbnail is made only for an image that was published, because its name comes from
        // the published one. False with no code set means that the scene names no file, and the
        // switch then does nothing.
        if (ok && thumbnails &&
            RecordThumbnailFrom(path, m_state.sceneFolder, [&](const std::string& absolute) {
                auto& computed = pool.Get(i).thumbnail;
                if (computed) return std::move(*computed);
                if (convertedThumbnail) return std::move(convertedThumbnail);
                return publish::ComputeThumbnail(absolute, m_state.thumbnailWidth,
                                                 m_state.thumbnailHeight, m_decodedImages);
            })) {
            m_state.errorCode = publish::kErrorNone;
        }
        // Stands before the switch, so that the scene is released whether it was published or
        // failed, and before a box waits for the author.
        pool.Release(i);
        switch (m_state.errorCode) {
            case publish::kErrorNone:
                break;
            case publish::kErrorUnreadable:
                if (!AskGoOn(res::kStrPublishUnreadableBefore, Absolute(path),
                             res::kStrPublishUnreadableAfter, res::kStrPublishUnreadableCaption)) {
                    return false;
                }
                break;
            case publish::kErrorSceneMissing:
                if (!AskGoOn(res::kStrPublishMissingBefore, Absolute(path),
                             res::kStrPublishMissingAfter, res::kStrPublishMissingCaption)) {
                    return false;
                }
                break;
            default:
                // A failed write, a full disk or a busy target ends the loop without a box; the
                // code stays in m_state, where ShowRunEndingError looks for it.
                return false;
        }
    }
    return true;
}

// The pool computes what the loop above will ask for, once per scene image path: a later scene
// with a path an earlier one has is published from the tables, or recomputed by the worker in
// the rare case that the earlier one failed.
std::vector<CScenePool::Job> CPublisher::SceneJobs(const std::vector<std::string>& paths,
                                                   int quality, bool thumbnails) const {
    // One job per path, so that index i here is index i in the loop. A scene without a file or
    // with a repeated path keeps its default job.
    std::vector<CScenePool::Job> jobs(paths.size());
    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string& path = paths[i];
        if (IsNoFile(path)) continue;
        if (!seen.insert(CPathTable::FoldCase(path)).second) continue;
        CScenePool::Job& job = jobs[i];
        job.absolutePath = Absolute(path);
        job.convertBmp = IsBmp(path);
        // A plain image is copied by PublishImageFrom and never asks for its bytes.
        job.fileBytes = job.convertBmp || m_state.encrypt;
        job.jpegQuality = BmpSceneJpegQuality(quality);
        job.thumbnail = thumbnails;
    }
    return jobs;
}

bool CPublisher::RecordThumbnail(std::string_view scenePath, std::string_view sceneFolder) {
    return RecordThumbnailFrom(scenePath, sceneFolder, [this](const std::string& absolute) {
        return publish::ComputeThumbnail(absolute, m_state.thumbnailWidth, m_state.thumbnailHeight,
                                         m_decodedImages);
    });
}

// One thumbnail per scene image path; a name another image's thumbnail already took in this
// run gets the numbered variant (pano_1$nail$.jpg).
bool CPublisher::RecordThumbnailFrom(std::string_view scenePath, std::string_view sceneFolder,
                                     const BytesSource& thumbnailBytes) {
    if (IsNoFile(scenePath)) return false;
    if (m_state.thumbnailByScene.contains(CPathTable::FoldCase(scenePath))) return true;
    // The reference is "Scene/" + the published name, with a forward slash.
    const std::string reference = GetPublishedName(scenePath);
    // Scene/hall.jp1 gives hall, and so hall$nail$.jpg. Without a separator npos + 1 wraps to 0
    // and the whole name is taken. The scene has to be published already, since an unpublished
    // path gives an empty reference.
    const std::string base(
        WithoutExtension(std::string_view(reference).substr(reference.find_last_of("/\\") + 1)));
    auto taken = [this](const std::string& path) {
        return m_state.thumbnailPathsTaken.contains(CPathTable::FoldCase(path)) ||
               IsSourceInOutput(path);
    };
    std::string path = platform::fs::Join(sceneFolder, base + kThumbnailSuffix);
    // With hall.jpg and hall.png both published, the second thumbnail becomes hall_1$nail$.jpg.
    // Published images are tested as well as thumbnails, since a picture may bear such a name
    // itself.
    for (int n = 1; taken(path) || FindDestination(path) >= 0; ++n) {
        path = platform::fs::Join(sceneFolder, InsertNumber(base, n) + kThumbnailSuffix);
    }
    const std::optional<publish::Bytes> jpeg = thumbnailBytes(Absolute(scenePath));
    if (!jpeg) {
        m_state.errorCode = publish::kErrorUnreadable;
        return false;
    }
    // The tables below are filled only after the write, so BuildSkinArchive never packs a
    // thumbnail that failed.
    if (!WriteBytes(path, *jpeg)) return false;
    // The size before push_back is the index the new entry gets, so this must stay above it; path,
    // too, is put into the taken set before it is moved away.
    m_state.thumbnailByScene.emplace(CPathTable::FoldCase(scenePath), m_state.thumbnails.size());
    m_state.thumbnailPathsTaken.insert(CPathTable::FoldCase(path));
    m_state.thumbnails.push_back({std::string(scenePath), std::move(path)});
    return true;
}

// Unlike WriteBytes, this returns the writer's own error number and leaves the code in m_state
// alone, so the caller has to map it.
int CPublisher::WriteTextFile(std::string_view path, std::string_view text, Scramble scramble) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    if (scramble == Scramble::Yes) {
        BV_ASSERT(m_state.scrambler, "scrambling without the scrambler tables");
        std::vector<std::uint8_t> scrambled(bytes.size());
        m_state.scrambler->Scramble(bytes, scrambled);
        bytes.swap(scrambled);
    }
    m_sweeps.Before(path);
    return m_files.WriteFile(path, bytes);
}
