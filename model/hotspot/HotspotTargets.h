#pragma once
// What the scene and map kinds of one target share: the target header, their target fields and
// the node each writes. Private to model/hotspot/, for its .cpp files: it holds the field
// table's template code, which the figures' headers do not.

#include "core/FileHelpers.h"
#include "model/hotspot/CHotspotElement.h"
#include "model/property/FieldTable.h"
#include "model/tourpath/SlideshowNames.h"

#include "document/tour/CSoundHotspotType.h"
#include "document/tour/CTourHotspotType.h"
#include "document/tour/CUrlHotspotType.h"

#include <memory>
#include <string>
#include <vector>

namespace hotspot {

// The header of a hotspot's target rows (and of a compass's link rows), after the common
// General header.
extern const fields::RowGroup kTargetGroup;

// The names the project's tour path rows give, in row order.
std::vector<std::string> TourPathNames();
// The target frames of kinds 0 to 3; a kind outside them shows none.
std::unique_ptr<CPropValue> MakeTargetFrameValue(int targetKind);
// The kind of the frame the row names; the kind unchanged for any other text.
int ReadTargetFrame(const CPropItem& row, int targetKind);

// The reader's paths of a hotspot's or a compass's record: a picture, sound or scene path is
// stored relative to the project file and read back absolute.
class RecordPaths {
public:
    explicit RecordPaths(const std::string& file) : m_file(file) {}
    std::string SkinFile(const std::string& path) const { return MakeAbsolutePath(m_file, path); }
    std::string Link(const std::string& path) const { return MakeAbsolutePath(m_file, path); }

private:
    const std::string& m_file;
};

// A hotspot's or a compass's record read back: the placement from its position and size, the
// rest through the figure's table, paths made absolute against the project file.
template <class Figure, class Node, class Table>
void ReadPlacedRecord(Figure& figure, const Node& node, const Table& table,
                      const std::string& file) {
    const auto size = node.GetSize();
    const auto position = node.GetPosition();
    figure.SetRect(position.GetX(), position.GetY(), size.GetWidth(), size.GetHeight());
    RecordPaths paths(file);
    fields::ReadRecord(figure, node, table, paths);
}

// A node of the kind's type holding the common record; the kind's table then appends its
// target, paths relative to the file.
template <class Node>
Node MakeNode(const CHotspotElement& hotspot, const std::string& file) {
    Node node;
    CHotspotType record;
    hotspot.Save(record, file);
    node.AddHotspot(record);
    return node;
}

// The image path of the scene an image hotspot leads to, which opens the scene picker; the row
// shows the scene's name (empty when no scene has the path) and Delete empties it. The kind's
// fill first gives an empty target the first scene's path (FirstSceneIfNone).
template <class Kind, class Node>
fields::FieldTable<Kind, Node> SceneTargetFields() {
    return {fields::OwnField<Kind, Node>{
        .make = [](const Kind& kind) -> std::unique_ptr<CPropValue> {
            auto value = std::make_unique<CStringPropValue>(
                CurrentElementServices().GetSceneName(kind.GetImage()), CPropValue::kEditorScene);
            value->SetString(kind.GetImage());
            return value;
        },
        .apply = [](Kind& kind,
                    const CPropItem& row) { kind.SetImage(row.GetValue()->GetString()); },
        .write =
            [](const Kind& kind, Node& node, const std::string& file) {
                node.AddImage(ToRelativePath(file, kind.GetImage()));
            },
        .read = [](Kind& kind, const Node& node,
                   const fields::LinkOf& link) { kind.SetImage(link(node.GetImage())); },
        .label = res::kStrHotspotSceneLabel,
        .description = res::kStrHotspotSceneDescription,
        .display = CPropItem::kDisplayTextOrFont,
        .edit = CPropItem::kEditButton,
        .reset = CPropItem::kResetEmpty,
        .group = &kTargetGroup}};
}
// The target, or the first scene's path when it is empty; with no scene it stays empty. The fill
// sets it on the hotspot itself.
std::string FirstSceneIfNone(std::string target);

// The sound file, cleared to the default text.
template <class Kind>
fields::FieldTable<Kind, CSoundHotspotType> SoundFields() {
    using R = CSoundHotspotType;
    return {fields::PictureField<Kind, R>{
        .value = fields::On<&Kind::GetSoundFile, &Kind::SetSoundFile>{},
        .stored = {.read = [](const R& node) { return node.GetSoundFile().GetValue(); },
                   .write = [](R& node, std::string path) { node.AddSoundFile(path); }},
        .label = res::kStrHotspotSoundLabel,
        .description = res::kStrHotspotSoundDescription,
        .empty = fields::EmptyShown::AsDefaultText,
        .display = CPropItem::kDisplayTextOrFont,
        .group = &kTargetGroup,
        .editorCode = CPropValue::kEditorSoundFile,
        .path = fields::StoredPath::RelativeToDocument}};
}

// A choice of the project's tour paths; the slide-show path is written under its reserved name.
template <class Kind>
fields::FieldTable<Kind, CTourHotspotType> TourFields() {
    using R = CTourHotspotType;
    return {fields::TextChoiceField<Kind, R>{
        .value = fields::On<&Kind::GetTourPath, &Kind::SetTourPath>{},
        .stored = {
            .read =
                [](const R& node) { return SlideshowNameFromFile(node.GetTourPath().GetValue()); },
            .write = [](R& node,
                        std::string name) { node.AddTourPath(SlideshowNameToFile(name)); }},
        .label = res::kStrHotspotTourLabel,
        .description = res::kStrHotspotTourDescription,
        .choices = &TourPathNames,
        .group = &kTargetGroup}};
}

// The web address, cleared to the default text and written unchanged (it is no path), then the
// target frame, written as an integer.
template <class Kind>
fields::FieldTable<Kind, CUrlHotspotType> UrlFields() {
    using R = CUrlHotspotType;
    return {
        fields::TextField<Kind, R>{
            .value = fields::On<&Kind::GetHref, &Kind::SetHref>{},
            .stored = {.read = [](const R& node) { return node.GetHref().GetValue(); },
                       .write = [](R& node, std::string href) { node.AddHref(href); }},
            .label = res::kStrHotspotAddressLabel,
            .description = res::kStrHotspotAddressDescription,
            .editorCode = CPropValue::kEditorPictureFile,
            .empty = fields::EmptyShown::AsDefaultText,
            .group = &kTargetGroup},
        fields::OwnField<Kind, R>{
            .make = [](const Kind& kind) { return MakeTargetFrameValue(kind.GetTarget()); },
            .apply =
                [](Kind& kind, const CPropItem& row) {
                    kind.SetTarget(ReadTargetFrame(row, kind.GetTarget()));
                },
            .write = [](const Kind& kind, R& node,
                        const std::string&) { node.AddTarget(kind.GetTarget()); },
            .read = [](Kind& kind, const R& node,
                       const fields::LinkOf&) { kind.SetTarget(node.GetTarget().GetValue()); },
            .label = res::kStrHotspotFrameLabel,
            .description = res::kStrHotspotFrameDescription,
            .display = CPropItem::kDisplayText,
            .edit = CPropItem::kEditComboBox,
            .group = &kTargetGroup},
    };
}

}  // namespace hotspot
