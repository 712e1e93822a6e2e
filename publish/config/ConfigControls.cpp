// Configuration text of the thumbnail strip, the agent information, text links, the scene
// description, the status bar and labels.
#include "publish/CPublisher.h"

#include "document/tour/CVirtualTourType.h"
#include "publish/config/ConfigRun.h"

namespace {

using namespace publish;
using namespace publish::config;

// Only 0 and 1 have words of their own; any other value, negative ones included, means no
// underline.
const char* LinkStyle(int linkBehavior) {
    switch (linkBehavior) {
        case 0:
            return "AlwaysUnderline";
        case 1:
            return "HoverUnderline";
        default:
            return "NeverUnderline";
    }
}

// The scene description and the status bar are one text line each, in the main text.
template <class Control>
void PutTextLine(CConfigRun& run, std::string_view prefix, const Control& control) {
    // A std::string is needed because the keys below are joined with +, which a string_view does
    // not offer with a literal.
    const std::string p(prefix);
    // These lines go straight into the main text, so their place there depends on when the control
    // is written; the numbered controls wait in their sections until StoreConfig appends them.
    Put(run.main, p + ".z", IntegerForm(run.NextZ()));
    Put(run.main, p + ".bounds", Bounds(control.GetPosition(), control.GetSize()));
    Put(run.main, p + ".text.font", FontForm(control.GetTextFont()));
    Put(run.main, p + ".text.color", Colour(control.GetTextColor()));
    run.main.AddBlankLine();
}

}  // namespace

// Writes the strip into the main text under fixed "tb" keys, with no index and no count line.
void CPublisher::WriteConfigThumbnail(CConfigRun& run, const CSkinElementType& element) {
    const CThumbnailControlType strip = element.GetThumbnail();
    // Must come before NextZ, or a control without area would use up a z value. With 5 skin
    // elements the controls written get 4, 3, 2 and so on, with no gap for one left out here.
    if (!HasArea(strip)) return;
    CConfigText& out = run.main;
    Put(out, "tb.z", IntegerForm(run.NextZ()));
    Put(out, "tb.bounds", Bounds(strip.GetPosition(), strip.GetSize()));
    Put(out, "tb.bgcolor", Colour(strip.GetBackColor()));
    Put(out, "tb.selectbordercolor", Colour(strip.GetSelectColor()));
    Put(out, "tb.mouseoverbordercolor", Colour(strip.GetMOSelectColor()));
    Put(out, "tb.mousedownbordercolor", Colour(strip.GetMDSelectColor()));
    // A flag in the skin but a word in the text; the scene name switch below stays a flag through
    // FlagForm.
    Put(out, "tb.mode", strip.GetLineMode() ? "singleline" : "multiline");
    Put(out, "tb.showname", FlagForm(strip.GetSceneNameVisible()));
    Put(out, "tb.labelcolor", Colour(strip.GetSceneNameColor()));
    // Width first, then height.
    Put(out, "tb.nailsize", PointForm(strip.GetElementWidth(), strip.GetElementHeight()));
    Put(out, "tb.bordercolor", Colour(strip.GetBorderColor()));
    out.AddBlankLine();
}

// Position, size and layout are always written for an agent control with area; the picture and the
// contact texts appear only where they hold something, so the number of lines varies and the blank
// line marks the end.
void CPublisher::WriteConfigAgentInfo(CConfigRun& run, const CSkinElementType& element) {
    const CAgentInfoControlType agent = element.GetAgentInfo();
    if (!HasArea(agent)) return;
    CConfigText& out = run.main;
    Put(out, "agentinfo.z", IntegerForm(run.NextZ()));
    Put(out, "agentinfo.bounds", Bounds(agent.GetPosition(), agent.GetSize()));
    Put(out, "agentinfo.layout", agent.GetLayout() ? "horizontal" : "vertical");
    PutIfNotEmpty(out, "agentinfo.img", GetPublishedName(agent.GetAgentImage().GetValue()));
    PutIfNotEmpty(out, "agentinfo.name", agent.GetName().GetValue());
    PutIfNotEmpty(out, "agentinfo.phone", agent.GetPhone().GetValue());
    PutIfNotEmpty(out, "agentinfo.fax", agent.GetFax().GetValue());
    // The applet reads the e-mail address before the web site.
    PutIfNotEmpty(out, "agentinfo.mail", agent.GetEmail().GetValue());
    PutIfNotEmpty(out, "agentinfo.website", agent.GetWebsite().GetValue());
    out.AddBlankLine();
}

// Collects one link in its own section rather than the main text, because the count line has to
// stand before the first link and is known only when all are written.
void CPublisher::WriteConfigTextLink(CConfigRun& run, const CSkinElementType& element) {
    const CTextLinkControlType link = element.GetTextLinkSet();
    if (!HasArea(link)) return;
    // Uses the index before it is raised at the end: three links are tl0, tl1 and tl2, and
    // textLinkIndex is then 3, the count that StoreConfig writes.
    const std::string p = Indexed("tl", run.textLinkIndex);
    CConfigSection& out = run.textLinks;
    Put(out, p + ".z", IntegerForm(run.NextZ()));
    Put(out, p + ".bounds", Bounds(link.GetPosition(), link.GetSize()));
    PutIfNotEmpty(out, p + ".text", link.GetText().GetValue());
    Put(out, p + ".text.align", TextAlignWord(link.GetTextAlign()));
    Put(out, p + ".text.font", FontForm(link.GetTextFont()));
    Put(out, p + ".text.color", Colour(link.GetTextColor()));
    Put(out, p + ".text.mouseovercolor", Colour(link.GetTextMOColor()));
    Put(out, p + ".text.mousedowncolor", Colour(link.GetTextMDColor()));
    Put(out, p + ".style", LinkStyle(link.GetLinkBehavior()));
    // May add no line, for instance for a scene the project lacks; the link keeps its number all
    // the same.
    PutControlAction(*this, out, p, link.GetAction());
    ++run.textLinkIndex;
}

void CPublisher::WriteConfigSceneDescription(CConfigRun& run, const CSkinElementType& element) {
    const CSceneDescriptionControlType description = element.GetSceneDescription();
    // Without area PutTextLine is not entered, so neither a z value nor the blank line is spent.
    if (HasArea(description)) PutTextLine(run, "scenedes", description);
}

void CPublisher::WriteConfigStatusbar(CConfigRun& run, const CSkinElementType& element) {
    const CStatusbarControlType statusbar = element.GetStatusbar();
    if (HasArea(statusbar)) PutTextLine(run, "statusbar", statusbar);
}

// Unlike text links, every label closes with a blank line inside its section.
void CPublisher::WriteConfigLabel(CConfigRun& run, const CSkinElementType& element) {
    // Follows the text link's pattern but has no action, style or mouse colours.
    const CLabelControlType label = element.GetLabelSet();
    if (!HasArea(label)) return;
    // The first label is lbl0; the index rises only after the whole label is written.
    const std::string p = Indexed("lbl", run.labelIndex);
    CConfigSection& out = run.labels;
    Put(out, p + ".z", IntegerForm(run.NextZ()));
    Put(out, p + ".bounds", Bounds(label.GetPosition(), label.GetSize()));
    PutIfNotEmpty(out, p + ".text", label.GetText().GetValue());
    Put(out, p + ".text.align", TextAlignWord(label.GetTextAlign()));
    Put(out, p + ".text.font", FontForm(label.GetTextFont()));
    Put(out, p + ".text.color", Colour(label.GetTextColor()));
    // AppendSection adds a blank line of its own, so two follow the last label.
    out.AddBlankLine();
    ++run.labelIndex;
}
