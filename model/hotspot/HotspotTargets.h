#pragma once
// What the scene and map kinds of one target share: their target rows and the nodes they
// write. Private to model/hotspot/.

#include "model/hotspot/CHotspotElement.h"
#include "model/hotspot/NumberedKind.h"
#include "model/property/CPropItem.h"
#include "model/property/CPropValue.h"

#include "document/tour/CSoundHotspotType.h"
#include "document/tour/CTourHotspotType.h"
#include "document/tour/CUrlHotspotType.h"

#include <string>

namespace hotspot {

// A group that shows its children's values, with its description.
std::unique_ptr<CPropGroupItem> MakeGroup(unsigned label, CPropGroupItem::Kind kind,
                                          unsigned description);
// Appends a value row with its description and returns it.
CPropItem* AddRow(CPropGroupItem& group, unsigned label, std::unique_ptr<CPropValue> value,
                  int displayKind, int editKind, unsigned description,
                  CPropItem::ReadOnly readOnly = CPropItem::ReadOnly::No);

// The image path of the scene an image hotspot leads to, in its target row. An empty target
// first becomes the first scene's path, changing the hotspot itself; with no scene it stays
// empty and the row shows an empty name.
CPropItem* AddSceneTargetRow(CPropGroupItem& group, std::string& target);
// The sound file, cleared to the default text.
CPropItem* AddSoundRow(CPropGroupItem& group, const std::string& soundPath);
// A choice of the project's tour paths, by the names their rows give, in row order.
CPropItem* AddTourRow(CPropGroupItem& group, const std::string& tourName);
// The web address, cleared to the default text.
CPropItem* AddAddressRow(CPropGroupItem& group, const std::string& href);
// The four target frames; a kind outside 0..3 shows none.
CPropItem* AddTargetFrameRow(CPropGroupItem& group, int targetKind);
// The kind of the frame the row names; the kind unchanged for any other text.
int ReadTargetFrame(const CPropItem& row, int targetKind);

// The kinds' nodes: the common record, then the target, paths relative to the file.
template <class ImageNode>
ImageNode MakeImageNode(const CHotspotElement& hotspot, const std::string& file,
                        const std::string& target);
CSoundHotspotType MakeSoundNode(const CHotspotElement& hotspot, const std::string& file,
                                const std::string& soundPath);
// The slide-show path is written under its reserved name.
CTourHotspotType MakeTourNode(const CHotspotElement& hotspot, const std::string& file,
                              const std::string& tourName);
// The address unchanged (it is no path) and the target frame as an integer.
CUrlHotspotType MakeUrlNode(const CHotspotElement& hotspot, const std::string& file,
                            const std::string& href, int targetKind);

}  // namespace hotspot
