/*
 * Holds the bodies shared by the hotspot kinds and the parts in which they differ. Where scene and
 * map kinds part ways, kOnScene picks the branch at compile time; where targets do, TargetParts
 * supplies the name, the field table and the node call. Filling, applying, writing and reading a
 * target all go through the one table Targets returns, so a field added to it takes part in all
 * four.
 */
#include "model/hotspot/HotspotKind.h"

#include "core/FileHelpers.h"
#include "model/CElementServices.h"
#include "model/CElementVisitor.h"
#include "model/CPropertyWndBase.h"
#include "model/hotspot/CMapHotspot.h"
#include "model/hotspot/CSceneHotspot.h"
#include "model/hotspot/HotspotTargets.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

#include "document/tour/CMapImageHotspotType.h"
#include "document/tour/CSceneImageHotspotType.h"

#include <type_traits>

namespace {

// What the targets do differently, beyond the value they keep. PlainTarget holds what most of
// them leave alone; a target's parts shadow what it changes.
template <template <class> class Target>
struct TargetParts;

// Shadowing is resolved by name at compile time, so a target part with a misspelled name still
// compiles and the default here runs in its place.
struct PlainTarget {
    // After InitNew numbered the kind.
    static void Start(auto&) {}
    // Before the fill adds the target's rows.
    static void BeforeRows(auto&) {}
    // The link map draws its lines by the target of a scene's kind.
    static constexpr bool kDrawnInLinkMap = false;
};

template <>
struct TargetParts<hotspot::ImageTarget> : PlainTarget {
    static constexpr unsigned kName = res::kStrImageHotspotName;
    template <class Kind>
    static auto Table() {
        // The node type is passed here because scene and map image hotspots are stored as
        // different types; the other targets use one type for both families.
        return hotspot::SceneTargetFields<Kind, typename Kind::Node>();
    }
    static void AddTo(auto& element, auto& node) { element.AddImageHotspot(node); }
    static std::string Named(const auto& target) {
        return CurrentElementServices().GetSceneName(target.GetImage());
    }
    static void BeforeRows(auto& target) {
        target.SetImage(hotspot::FirstSceneIfNone(target.GetImage()));
    }
    static constexpr bool kDrawnInLinkMap = true;
};

template <>
struct TargetParts<hotspot::SoundTarget> : PlainTarget {
    static constexpr unsigned kName = res::kStrSoundHotspotName;
    template <class Kind>
    static auto Table() {
        return hotspot::SoundFields<Kind>();
    }
    static void AddTo(auto& element, auto& node) { element.AddSoundHotspot(node); }
    static std::string Named(const auto& target) { return GetFileName(target.GetSoundFile()); }
};

template <>
struct TargetParts<hotspot::TourTarget> : PlainTarget {
    static constexpr unsigned kName = res::kStrTourHotspotName;
    template <class Kind>
    static auto Table() {
        return hotspot::TourFields<Kind>();
    }
    static void AddTo(auto& element, auto& node) { element.AddTourHotspot(node); }
    static std::string Named(const auto& target) { return target.GetTourPath(); }
    static void Start(auto& target) {
        // The hotspot keeps the localized name; TourFields turns it into the reserved one when the
        // node is written.
        target.SetTourPath(platform::resources::LoadString(res::kStrSlideshowPathName));
    }
};

template <>
struct TargetParts<hotspot::UrlTarget> : PlainTarget {
    static constexpr unsigned kName = res::kStrUrlHotspotName;
    template <class Kind>
    static auto Table() {
        return hotspot::UrlFields<Kind>();
    }
    static void AddTo(auto& element, auto& node) { element.AddUrlHotspot(node); }
    static std::string Named(const auto& target) { return target.GetHref(); }
};

// The visitor's operation of each scene kind.
bool Visit(CElementVisitor& visitor, CSceneImageHotspot& hotspot) {
    return visitor.VisitSceneImageHotspot(&hotspot);
}
bool Visit(CElementVisitor& visitor, CSceneSoundHotspot& hotspot) {
    return visitor.VisitSceneSoundHotspot(&hotspot);
}
bool Visit(CElementVisitor& visitor, CSceneTourHotspot& hotspot) {
    return visitor.VisitSceneTourHotspot(&hotspot);
}
bool Visit(CElementVisitor& visitor, CSceneUrlHotspot& hotspot) {
    return visitor.VisitSceneUrlHotspot(&hotspot);
}

// Used in if constexpr, which discards the other family's branch, so map kinds need no Visit
// overload.
template <class Family>
constexpr bool kOnScene = std::is_same_v<Family, CSceneHotspot>;

// The kind's target table, built once.
template <class Hotspot, template <class> class Target>
const fields::FieldTable<Hotspot, typename Hotspot::Node>& Targets() {
    // Made on the first call and then shared by every hotspot of the kind. The members below all
    // pass HotspotKind, not the named class, and so reach the same table.
    static const fields::FieldTable<Hotspot, typename Hotspot::Node> table =
        TargetParts<Target>::template Table<Hotspot>();
    return table;
}

// The family's hotspot element holding the kind's node: the common record, then the target.
template <class Element, template <class> class Target, class Hotspot>
Element ExportedKind(const Hotspot& hotspot, const std::string& file) {
    Element element;
    auto node = hotspot::MakeNode<typename Hotspot::Node>(hotspot, file);
    fields::WriteRecord(hotspot, node, Targets<Hotspot, Target>(), file);
    TargetParts<Target>::AddTo(element, node);
    return element;
}

}  // namespace

template <class Kind, class Family, template <class> class Target>
bool HotspotKind<Kind, Family, Target>::Accept(CElementVisitor& visitor) {
    if constexpr (kOnScene<Family>) {
        // The cast selects the Visit overload: these take the named kinds, and a plain HotspotKind
        // reference converts to none of them.
        return Visit(visitor, static_cast<Kind&>(*this));
    } else {
        return Family::Accept(visitor);
    }
}

// Belongs before LoadTarget, not after it: for a tour kind Start sets the slide-show path and
// would overwrite a loaded one.
template <class Kind, class Family, template <class> class Target>
void HotspotKind<Kind, Family, Target>::InitNew() {
    this->TakeNextNumber();
    TargetParts<Target>::Start(*this);
}

template <class Kind, class Family, template <class> class Target>
std::string HotspotKind<Kind, Family, Target>::GetDisplayName() const {
    return this->NumberedDisplayName(TargetParts<Target>::kName);
}

template <class Kind, class Family, template <class> class Target>
std::unique_ptr<CFigure> HotspotKind<Kind, Family, Target>::CreateAt(int x, int y) const {
    // This object lends only its kind, none of its state. InitNew is not called here, so the new
    // hotspot still needs it for its number and, in a tour kind, its path.
    return CHotspotElement::CreateKindAt<Kind>(x, y);
}

template <class Kind, class Family, template <class> class Target>
void HotspotKind<Kind, Family, Target>::FillProperties() {
    CPropertyWndBase* window = Family::GetPropertyWnd();
    if (!window) return;
    // The window is shared by the whole family and may still hold another hotspot's rows.
    window->ClearItems();
    fields::TreeBuilder tree;
    this->AddCommonRows(tree);
    // Has to precede AddRows, which makes the scene row from the current target; afterwards the
    // row would still show the empty one.
    TargetParts<Target>::BeforeRows(*this);
    // ApplyProperties must use the same table and the same KindRows to read these rows back.
    fields::AddRows(tree, *this, Targets<HotspotKind, Target>(), this->KindRows());
    tree.Finish(*window);
    window->EndUpdate(*this);
}

template <class Kind, class Family, template <class> class Target>
void HotspotKind<Kind, Family, Target>::ApplyProperties() {
    CPropertyWndBase* window = Family::GetPropertyWnd();
    // The one guard for every kind: a window that shows this hotspot holds the rows its last
    // fill made, so no kind tests its own row pointers.
    if (!window || !window->IsShowing(*this)) return;
    this->ApplyCommonRows(*window);
    fields::ApplyRows(*this, Targets<HotspotKind, Target>(), this->KindRows());
    // Follows ApplyRows so that the link map is drawn from the new target, and runs on each apply,
    // whether or not the target changed. Only the scene image kind passes both tests.
    if constexpr (kOnScene<Family> && TargetParts<Target>::kDrawnInLinkMap)
        CurrentElementServices().InvalidateLinkMap();
}

template <class Kind, class Family, template <class> class Target>
CSceneHotspotElementType HotspotKind<Kind, Family, Target>::ExportSceneHotspot(
    const std::string& file) const {
    if constexpr (kOnScene<Family>) {
        // A CSceneUrlHotspot, for example, gives an element with one URL hotspot node holding the
        // common record, the address and the frame number.
        return ExportedKind<CSceneHotspotElementType, Target>(*this, file);
    } else {
        return Family::ExportSceneHotspot(file);
    }
}

template <class Kind, class Family, template <class> class Target>
CMapHotspotElementType HotspotKind<Kind, Family, Target>::ExportMapHotspot(
    const std::string& file) const {
    if constexpr (kOnScene<Family>) {
        return Family::ExportMapHotspot(file);
    } else {
        return ExportedKind<CMapHotspotElementType, Target>(*this, file);
    }
}

// Leaves the common record alone; CHotspotElement::Load reads that, so restoring a hotspot takes
// both calls.
template <class Kind, class Family, template <class> class Target>
void HotspotKind<Kind, Family, Target>::LoadTarget(const Node& node, const std::string& file) {
    hotspot::RecordPaths paths(file);
    fields::ReadRecord(*this, node, Targets<HotspotKind, Target>(), paths);
}

template <class Kind, class Family, template <class> class Target>
std::string HotspotKind<Kind, Family, Target>::GetTargetText() const {
    if constexpr (kOnScene<Family>) {
        // A sound hotspot for birds.wav with the hint "Birdsong" gives "Birdsong"; without a hint
        // it gives "birds.wav".
        if (!this->GetHint().empty()) return this->GetHint();
        return TargetParts<Target>::Named(*this);
    } else {
        return Family::GetTargetText();
    }
}

// Each line matches an extern template declaration in a family's header. A new kind needs both,
// since the bodies are visible only here and its members would otherwise not link.
template class HotspotKind<CSceneImageHotspot, CSceneHotspot, hotspot::ImageTarget>;
template class HotspotKind<CSceneSoundHotspot, CSceneHotspot, hotspot::SoundTarget>;
template class HotspotKind<CSceneTourHotspot, CSceneHotspot, hotspot::TourTarget>;
template class HotspotKind<CSceneUrlHotspot, CSceneHotspot, hotspot::UrlTarget>;
template class HotspotKind<CMapImageHotspot, CMapHotspot, hotspot::ImageTarget>;
template class HotspotKind<CMapSoundHotspot, CMapHotspot, hotspot::SoundTarget>;
template class HotspotKind<CMapTourHotspot, CMapHotspot, hotspot::TourTarget>;
template class HotspotKind<CMapUrlHotspot, CMapHotspot, hotspot::UrlTarget>;
