/*
 * Turns stored property values into the texts their rows show, and the default text back into an
 * empty one. The default text is loaded again on each call, so a shown default reads back as empty
 * only while the same text is loaded.
 */
#include "model/property/DisplayText.h"

#include "core/UserPaths.h"
#include "model/property/CPropValue.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

namespace {

constexpr int kActionWebAddress = 2;

std::string DefaultText() { return platform::resources::LoadString(res::kStrEmptyValue); }

}  // namespace

std::string ToDisplayText(const std::string& text) { return text.empty() ? DefaultText() : text; }

std::string FromDisplayText(const std::string& text) {
    return text == DefaultText() ? std::string() : text;
}

std::string ActionTargetText(const std::string& path, int actionKind, const std::string& href,
                             const SceneNameLookup& sceneName) {
    // The kind decides before the path does, so a path left on a web address action is ignored.
    if (actionKind == kActionWebAddress) return ToDisplayText(href);
    if (path.empty()) return DefaultText();
    return sceneName(path);
}

std::string ShownValueText(int editorKind, const std::string& text) {
    switch (editorKind) {
        case CPropValue::kEditorPictureFile:
        case CPropValue::kEditorSoundFile:
        case CPropValue::kEditorWebPageFile:
            return ShownPath(text);
        default:
            return text;
    }
}
