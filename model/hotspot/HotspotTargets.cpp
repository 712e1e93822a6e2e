#include "model/hotspot/HotspotTargets.h"

#include "core/FileHelpers.h"
#include "model/CElementServices.h"
#include "model/CFigureList.h"
#include "model/property/CPropItem.h"
#include "model/property/CPropValue.h"
#include "model/property/DisplayText.h"
#include "model/tourpath/SlideshowNames.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

#include "document/tour/CMapImageHotspotType.h"
#include "document/tour/CSceneImageHotspotType.h"

#include <array>

namespace hotspot {

namespace {

// Target frame kinds 0 to 3.
constexpr std::array<const char*, 4> kTargetFrames = {"_blank", "_parent", "_self", "_top"};

CHotspotType MakeRecord(const CHotspotElement& hotspot, const std::string& file) {
    CHotspotType record;
    hotspot.Save(record, file);
    return record;
}

}  // namespace

std::unique_ptr<CPropGroupItem> MakeGroup(unsigned label, CPropGroupItem::Kind kind,
                                          unsigned description) {
    auto group = std::make_unique<CPropGroupItem>(label, kind, CPropGroupItem::ChildValues::Shown);
    group->SetDescription(description);
    return group;
}

CPropItem* AddRow(CPropGroupItem& group, unsigned label, std::unique_ptr<CPropValue> value,
                  int displayKind, int editKind, unsigned description,
                  CPropItem::ReadOnly readOnly) {
    auto row =
        std::make_unique<CPropTextItem>(label, std::move(value), displayKind, editKind, readOnly);
    row->SetDescription(description);
    return group.AddChild(std::move(row));
}

CPropItem* AddSceneTargetRow(CPropGroupItem& group, std::string& target) {
    CElementServices& services = CurrentElementServices();
    if (target.empty()) {
        if (std::optional<std::string> first = services.GetFirstScenePath()) target = *first;
    }
    auto value =
        std::make_unique<CStringPropValue>(services.GetSceneName(target), CPropValue::kEditorScene);
    value->SetString(target);
    CPropItem* row =
        AddRow(group, res::kStrHotspotSceneLabel, std::move(value), CPropItem::kDisplayTextOrFont,
               CPropItem::kEditButton, res::kStrHotspotSceneDescription);
    row->SetResetKind(CPropItem::kResetEmpty);
    return row;
}

CPropItem* AddSoundRow(CPropGroupItem& group, const std::string& soundPath) {
    CPropItem* row = AddRow(
        group, res::kStrHotspotSoundLabel,
        std::make_unique<CStringPropValue>(ToDisplayText(soundPath), CPropValue::kEditorSoundFile),
        CPropItem::kDisplayTextOrFont, CPropItem::kEditButton, res::kStrHotspotSoundDescription);
    row->SetResetKind(CPropItem::kResetDefaultText);
    return row;
}

CPropItem* AddTourRow(CPropGroupItem& group, const std::string& tourName) {
    auto value = std::make_unique<CChoicePropValue>();
    const CFigureList& paths = CurrentElementServices().GetPaths();
    for (int i = 0; i < paths.GetCount(); ++i) value->AddChoice(paths.GetAt(i)->GetDisplayName());
    value->SetCurrent(tourName);
    return AddRow(group, res::kStrHotspotTourLabel, std::move(value), CPropItem::kDisplayText,
                  CPropItem::kEditComboBox, res::kStrHotspotTourDescription);
}

CPropItem* AddAddressRow(CPropGroupItem& group, const std::string& href) {
    CPropItem* row = AddRow(
        group, res::kStrHotspotAddressLabel,
        std::make_unique<CStringPropValue>(ToDisplayText(href), CPropValue::kEditorPictureFile),
        CPropItem::kDisplayText, CPropItem::kEditBox, res::kStrHotspotAddressDescription);
    row->SetResetKind(CPropItem::kResetDefaultText);
    return row;
}

CPropItem* AddTargetFrameRow(CPropGroupItem& group, int targetKind) {
    auto value = std::make_unique<CChoicePropValue>();
    for (const char* frame : kTargetFrames) value->AddChoice(frame);
    if (targetKind >= 0 && targetKind < static_cast<int>(kTargetFrames.size()))
        value->SetCurrent(kTargetFrames[static_cast<std::size_t>(targetKind)]);
    return AddRow(group, res::kStrHotspotFrameLabel, std::move(value), CPropItem::kDisplayText,
                  CPropItem::kEditComboBox, res::kStrHotspotFrameDescription);
}

int ReadTargetFrame(const CPropItem& row, int targetKind) {
    const std::string text = row.GetText();
    for (std::size_t i = 0; i < kTargetFrames.size(); ++i) {
        if (text == kTargetFrames[i]) return static_cast<int>(i);
    }
    return targetKind;
}

template <class ImageNode>
ImageNode MakeImageNode(const CHotspotElement& hotspot, const std::string& file,
                        const std::string& target) {
    ImageNode node;
    CHotspotType record = MakeRecord(hotspot, file);
    node.AddHotspot(record);
    node.AddImage(ToRelativePath(file, target));
    return node;
}

template CSceneImageHotspotType MakeImageNode<CSceneImageHotspotType>(const CHotspotElement&,
                                                                      const std::string&,
                                                                      const std::string&);
template CMapImageHotspotType MakeImageNode<CMapImageHotspotType>(const CHotspotElement&,
                                                                  const std::string&,
                                                                  const std::string&);

CSoundHotspotType MakeSoundNode(const CHotspotElement& hotspot, const std::string& file,
                                const std::string& soundPath) {
    CSoundHotspotType node;
    CHotspotType record = MakeRecord(hotspot, file);
    node.AddHotspot(record);
    node.AddSoundFile(ToRelativePath(file, soundPath));
    return node;
}

CTourHotspotType MakeTourNode(const CHotspotElement& hotspot, const std::string& file,
                              const std::string& tourName) {
    CTourHotspotType node;
    CHotspotType record = MakeRecord(hotspot, file);
    node.AddHotspot(record);
    node.AddTourPath(SlideshowNameToFile(tourName));
    return node;
}

CUrlHotspotType MakeUrlNode(const CHotspotElement& hotspot, const std::string& file,
                            const std::string& href, int targetKind) {
    CUrlHotspotType node;
    CHotspotType record = MakeRecord(hotspot, file);
    node.AddHotspot(record);
    node.AddHref(href);
    node.AddTarget(targetKind);
    return node;
}

std::string NumberedName(unsigned nameId, int number) {
    return platform::resources::LoadString(nameId) + std::to_string(number);
}

}  // namespace hotspot
