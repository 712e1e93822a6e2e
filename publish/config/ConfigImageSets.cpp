// Configuration text of image sets, the listbox and the combobox, and the font form that every
// text control shares.
#include "publish/CPublisher.h"

#include "document/tour/CVirtualTourType.h"
#include "publish/config/ConfigRun.h"

namespace {

using namespace publish;
using namespace publish::config;

// The test for both flags has to come first, since a bold italic font would otherwise stop at
// "bold".
const char* StyleWord(bool bold, bool italic) {
    if (bold && italic) return "boldItalic";
    if (bold) return "bold";
    if (italic) return "italic";
    return "plain";
}

// The browser targets of a control's web address; nullptr for a kind outside them, where a
// hotspot's target word would say "_top".
const char* ControlTarget(int targetKind) {
    // The words are literals, so the pointer stays valid and the caller frees nothing.
    switch (targetKind) {
        case 0:
            return "_blank";
        case 1:
            return "_parent";
        case 2:
            return "_self";
        case 3:
            return "_top";
        default:
            return nullptr;
    }
}

}  // namespace

// Whole-number division drops the remainder: 90 and 95 both give 9, and a size below 10 gives 0.
int CPublisher::FontSizeToPoints(int size) { return size / 10; }

namespace publish::config {

std::string FontForm(const CFontType& font) {
    // An italic Verdana of size 125 gives "Verdana, italic, 12". The name is copied as stored, and
    // all three parts are present even when the name is empty.
    return font.GetName().GetValue() + ", " + StyleWord(font.GetBold(), font.GetItalic()) + ", " +
           IntegerForm(CPublisher::FontSizeToPoints(font.GetSize()));
}

// Shared by image sets and text links, which pass their own section and key prefix. It adds at
// most one line and reports nothing back, so the callers go on to count their control whether or
// not an action was written.
void PutControlAction(const CPublisher& publisher, CConfigSection& section,
                      const std::string& prefix, const CActionType& action) {
    switch (action.GetKind()) {
        // Both kinds are scene links and are treated alike; the scene is looked up by its image
        // path.
        case 0:
        case 1: {
            const int scene = publisher.FindScenePath(action.GetActionImagePath().GetValue());
            // Scene 0 is a real target, so only a negative result counts as not found.
            if (scene >= 0)
                Put(section, prefix + ".action", "playpano(" + IntegerForm(scene) + ")");
            return;
        }
        case 2: {
            const char* target = ControlTarget(action.GetTargetKind());
            // Has to stand before the line is put together: adding a null pointer to a std::string
            // is undefined.
            if (target == nullptr) return;
            Put(section, prefix + ".action",
                "openurl(" + action.GetHref().GetValue() + ", " + target + ")");
            return;
        }
        default:
            return;
    }
}

}  // namespace publish::config

// Writes one image into the images section. The index names its keys first and is raised last, so
// after the final image it equals the count that StoreConfig puts under "2dimage.num".
void CPublisher::WriteConfigImageSet(CConfigRun& run, const CSkinElementType& element) {
    const CImageControlType image = element.GetImageSet();
    if (!HasArea(image)) return;
    const std::string p = Indexed("2d", run.imageIndex);
    CConfigSection& out = run.images;
    Put(out, p + ".z", IntegerForm(run.NextZ()));
    Put(out, p + ".bounds", Bounds(image.GetPosition(), image.GetSize()));
    const int sizeMode = image.GetSizeMode();
    // Only modes 0 and 1 keep the picture's own size; every other value, unknown ones included,
    // stretches it.
    Put(out, p + ".mode", sizeMode == 0 || sizeMode == 1 ? "original" : "stretch");
    // An image without a published name still keeps its z, bounds, mode and number; only this line
    // is missing.
    PutIfNotEmpty(out, p + ".img", GetPublishedName(image.GetImage().GetValue()));
    PutControlAction(*this, out, p, image.GetAction());
    ++run.imageIndex;
}

// The listbox goes into the main text under fixed "list" keys, so it needs no index and no count;
// it takes one z value like the other window controls.
void CPublisher::WriteConfigListbox(CConfigRun& run, const CSkinElementType& element) {
    const CListboxControlType list = element.GetListbox();
    if (!HasArea(list)) return;
    CConfigText& out = run.main;
    Put(out, "list.z", IntegerForm(run.NextZ()));
    Put(out, "list.bounds", Bounds(list.GetPosition(), list.GetSize()));
    Put(out, "list.bgcolor", Colour(list.GetBackColor()));
    Put(out, "list.text.font", FontForm(list.GetTextFont()));
    Put(out, "list.text.color", Colour(list.GetTextColor()));
    Put(out, "list.text.mouseovercolor", Colour(list.GetTextMOColor()));
    Put(out, "list.text.mousedowncolor", Colour(list.GetTextMDColor()));
    Put(out, "list.bordercolor", Colour(list.GetBorderColor()));
    out.AddBlankLine();
}

// The combobox has no background of its own: its colour is its button's.
void CPublisher::WriteConfigCombobox(CConfigRun& run, const CSkinElementType& element) {
    const CComboboxControlType combo = element.GetCombobox();
    if (!HasArea(combo)) return;
    // Read once, as it supplies both the background colour and the three button pictures below.
    const CButtonImageType button = combo.GetButtonImage();
    CConfigText& out = run.main;
    Put(out, "cbb.z", IntegerForm(run.NextZ()));
    Put(out, "cbb.bounds", Bounds(combo.GetPosition(), combo.GetSize()));
    Put(out, "cbb.bgcolor", Colour(button.GetBackColor()));
    Put(out, "cbb.text.font", FontForm(combo.GetTextFont()));
    Put(out, "cbb.text.color", Colour(combo.GetTextColor()));
    Put(out, "cbb.text.mouseovercolor", Colour(combo.GetTextMOColor()));
    Put(out, "cbb.text.mousedowncolor", Colour(combo.GetTextMDColor()));
    // Each of the three pictures is dropped on its own, so a combobox may have a normal picture
    // and no mouse-over one.
    PutIfNotEmpty(out, "cbb.btn.img", GetPublishedName(button.GetImage().GetValue()));
    PutIfNotEmpty(out, "cbb.btn.mouseoverimg", GetPublishedName(button.GetMOImage().GetValue()));
    PutIfNotEmpty(out, "cbb.btn.mousedownimg", GetPublishedName(button.GetMDImage().GetValue()));
    Put(out, "cbb.bordercolor", Colour(combo.GetBorderColor()));
    out.AddBlankLine();
}
