// The two HTML pages of a tour: the launcher page the author opens or links to, and the applet
// page that embeds the viewer.
#include "publish/CPublisher.h"

#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "publish/PageEscapes.h"
#include "publish/PublishErrors.h"
#include "publish/config/ValueForms.h"
#include "resources/ResourceIds.h"

namespace {

using platform::resources::LoadString;
using publish::HtmlAttribute;
using publish::HtmlMarkup;
using publish::HtmlText;
using publish::IntegerForm;
using publish::ScriptString;

// Starts as black, so a colour that no record fills in still prints as three valid numbers.
struct Colour {
    int red = 0, green = 0, blue = 0;
};

Colour ColourOf(const CColorType& colour) {
    return {colour.GetRed(), colour.GetGreen(), colour.GetBlue()};
}

// The popup script's variables take this spelling with its leading #, while the applet parameters
// take the one from Decimal. The two are not interchangeable.
std::string Hex(const Colour& c) { return "#" + publish::FormatHexColour(c.red, c.green, c.blue); }
std::string Decimal(const Colour& c) { return publish::ColourForm(c.red, c.green, c.blue); }

// What the pages read of the skin's window and of the publish options. A skin without a window
// (the project writer always writes one) gives an untitled page of size 0 in black.
struct PageValues {
    std::string title;
    int width = 0;
    int height = 0;
    Colour background;
    std::string waitingImage;  // the member, as stored
    Colour progress;
    int progressX = 0, progressY = 0, progressWidth = 0, progressHeight = 0;
    // Set from the CustApplet option. It puts the popup script in the launcher page, lets the link
    // call openIT, and leaves the title of the applet page empty.
    bool popup = false;
    Colour border, borderDrag, titleColour, titleDrag;
    std::string closeUp, closeDown, closeOver;  // the members, as stored

    // Filled from the run: the published references of the members above and the names.
    std::string waitingReference, closeUpReference, closeDownReference, closeOverReference;
    // A preview opens the applet page in the launcher's own window, even when popup is set, and
    // the applet gets closeenabled as false.
    bool preview = false;
    std::string tourName, appletPageName, configFileName, skinArchiveName;
    int skinArchiveItemCount = 0;
};

// Fills only what the document knows; the references, the names, the preview flag and the item
// count stay at their defaults until WriteHtmlPages sets them.
PageValues ReadPageValues(const CVirtualTourType& document) {
    PageValues v;
    const CSkinType skin = document.GetSkin();
    // The first element that has a window decides the size, title and colours, and the loop stops
    // there. Later windows are ignored.
    for (int i = 0; i < skin.GetSkinElementCount(); ++i) {
        const CSkinElementType element = skin.GetSkinElementAt(i);
        if (!element.HasWindow()) continue;
        const CWindowControlType window = element.GetWindow();
        v.title = window.GetTitle();
        v.width = window.GetWidth();
        v.height = window.GetHeight();
        v.background = ColourOf(window.GetBackColor());
        v.waitingImage = window.GetWaitingImagePath();
        v.progress = ColourOf(window.GetWaitingImageColor());
        v.progressX = window.GetProgressBarPosition().GetX();
        v.progressY = window.GetProgressBarPosition().GetY();
        v.progressWidth = window.GetProgressBarSize().GetWidth();
        v.progressHeight = window.GetProgressBarSize().GetHeight();
        break;
    }
    // Without publish options popup stays false, so no popup script is written and the black
    // border and title colours are never printed.
    if (!document.HasPublishOption()) return v;
    const CPublishOptionType options = document.GetPublishOption();
    v.popup = options.GetCustApplet();
    const CAppletOptionType applet = options.GetAppletOption();
    v.border = ColourOf(applet.GetBorderColor());
    v.borderDrag = ColourOf(applet.GetBorderDragColor());
    v.titleColour = ColourOf(applet.GetTitleColor());
    v.titleDrag = ColourOf(applet.GetTitleDragColor());
    v.closeUp = applet.GetCloseButtonImage();
    v.closeDown = applet.GetCloseButtonMDImage();
    v.closeOver = applet.GetCloseButtonMOImage();
    return v;
}

// Collects a whole page in memory, so a file is written only once its page is complete. Each line
// ends in CR LF on every platform, and an empty argument gives a blank line.
class PageText {
public:
    void Line(std::string_view line) {
        m_text += line;
        m_text += "\r\n";
    }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

// "var cD = 'Resource/close_dwn.gif'", or the bare declaration when the file was not published.
std::string CloseLine(std::string_view name, const std::string& reference) {
    std::string line = "var " + std::string(name);
    // The reference stands between single quotes in the script, so it has to pass through
    // ScriptString first.
    if (!reference.empty()) line += " = '" + ScriptString(reference) + "'";
    return line;
}

// The link that opens the applet page; the launcher page shows it and its text.
std::string Link(const PageValues& v) {
    const std::string width = IntegerForm(v.width);
    const std::string height = IntegerForm(v.height);
    // The name is turned into its link form first and then escaped for script. The result must
    // hold in both quotings below: inside double quotes for window.open and inside single quotes
    // for openIT.
    const std::string page = publish::LinkScriptString(publish::LinkFileName(v.appletPageName));
    std::string link = "<a href=\"#\" onClick=";
    // Preview wins over popup: with both set the link is a plain window.open into _self. The
    // onClick value has no quotes around it here, so a space or a > in the script would end the
    // attribute early; keep the feature list free of spaces.
    if (v.preview || !v.popup) {
        link += "javascript:window.open(\"" + page + "\",'" + (v.preview ? "_self" : "_blank") +
                "','status=yes,top=0,left=0,width=" + width + ",height=" + height + "');>";
    } else {
        // The arguments follow openIT's parameters u, W, H, X, Y, n: the position is left null and
        // 'disppano' is the window name. Here the attribute is in double quotes, so the script
        // inside uses single ones.
        link += "\"openIT('" + page + "'," + width + "," + height + ",null,null,'disppano')\";>";
    }
    return link + HtmlText(v.tourName) + "</a>";
}

// The script that opens the applet page in a window without browser chrome.
void PopupScript(const PageValues& v, PageText& page) {
    // Comes before the inline script, whose openIT calls chromeless without defining it.
    page.Line(
        "<script language=\"JavaScript\" src=\"Resource/chromeless.js\" "
        "type=\"text/javascript\"></script>");
    page.Line("<script language=\"JavaScript\">");
    // The HTML comment hides the script from browsers that do not know the element. The closing
    // mark further down starts with // so that the script engine skips it too.
    page.Line("<!--");
    page.Line("function openIT(u,W,H,X,Y,n)");
    page.Line("{");
    if (!v.closeDown.empty()) page.Line(CloseLine("cD", v.closeDownReference));
    if (!v.closeUp.empty()) page.Line(CloseLine("cU", v.closeUpReference));
    if (!v.closeOver.empty()) page.Line(CloseLine("cO", v.closeOverReference));
    // Declared without a value only so that the chromeless call below has a cL to pass.
    page.Line("var cL");
    // The chromeless script shows this title as markup, so it is escaped for the page first.
    page.Line("var title ='<font face=verdana size=1>" + ScriptString(HtmlText(v.title)) +
              "</font>'");
    // The same title without the HtmlText step and the font tag: this copy is escaped for the
    // script string alone.
    page.Line("var tW ='" + ScriptString(v.title) + "'");
    page.Line("var borderColor ='" + Hex(v.border) + "'");
    page.Line("var borderMouseDownColor ='" + Hex(v.borderDrag) + "'");
    page.Line("var titleColor ='" + Hex(v.titleColour) + "'");
    page.Line("var titleMouseDownColor ='" + Hex(v.titleDrag) + "'");
    page.Line(
        "var wNS ='toolbar=0,location=0,directories=0,status=0,menubar=0,scrollbars=0,"
        "resizable=0'");
    page.Line("var fSO ='scrolling=no noresize'");
    // Arguments go by position, so this order is a contract with the chromeless script. The window
    // name n is second here although openIT takes it last.
    page.Line(
        "chromeless(u,n,W,H,X,Y,cD,cU,cO,cL,title,tW,borderColor,borderMouseDownColor,"
        "titleColor,titleMouseDownColor,wNS,fSO)");
    page.Line("}");
    page.Line("//-->");
    page.Line("</script>");
}

// Text from the resources passes through HtmlMarkup and text from the document or the run through
// HtmlText; a new line must pick the one that fits its source.
std::string LauncherPage(const PageValues& v) {
    // Built once and used twice, so the link the reader clicks and the one offered for copying
    // cannot differ.
    const std::string link = Link(v);
    PageText page;
    page.Line("<html>");
    page.Line("<head>");
    page.Line("<META NAME=\"GENERATOR\" Content=\"Brimvale\">");
    page.Line("<title>");
    page.Line(HtmlText(v.title));
    page.Line("</title>");
    if (v.popup) PopupScript(v, page);
    page.Line("</head>");
    page.Line("<body>");
    page.Line("<p><em><b><font size= +1 >" + HtmlMarkup(LoadString(res::kStrPageHeading)) +
              "</font></b></em></p>");
    page.Line("<p><em>" + HtmlMarkup(LoadString(res::kStrPageOpenTour)) + "</em></p>");
    page.Line("<p><em>" + link);
    page.Line("</em></p>");
    page.Line("<p><em>" + HtmlMarkup(LoadString(res::kStrPageUseLink)) + "</em></p>");
    page.Line("<p><em>" + HtmlMarkup(LoadString(res::kStrPageCopyLink)) + "</em></p>");
    // A browser shows tags inside a textarea as text and builds no link from them, which lets the
    // author copy the source.
    page.Line("<p><form><textarea name=\"areaForHyperLink\" cols=\"50\" rows=\"5\">" + link);
    page.Line("</textarea></form></p>");
    page.Line("<p><em>" + HtmlMarkup(LoadString(res::kStrPageFilesBefore)) +
              HtmlText(v.configFileName) + HtmlMarkup(LoadString(res::kStrPageFilesMiddle)) +
              HtmlText(v.appletPageName) + HtmlMarkup(LoadString(res::kStrPageFilesAfter)));
    page.Line("<hr>");
    page.Line(HtmlMarkup(LoadString(res::kStrPageFooter)));
    page.Line("</body>");
    page.Line("</html>");
    return page.Text();
}

std::string AppletPage(const PageValues& v) {
    PageText page;
    page.Line("<html>");
    page.Line("<head>");
    page.Line("<META NAME=\"GENERATOR\" Content=\"Brimvale\">");
    page.Line("<title>");
    // In popup mode the title travels through openIT to the chromeless script instead, and this
    // element stays empty.
    if (!v.popup) page.Line(HtmlText(v.title));
    page.Line("</title>");
    page.Line("</head>");
    page.Line("<body leftMargin=\"0\" topMargin=\"0\" rightMargin=\"0\" bottomMargin=\"0\">");
    if (v.preview) page.Line("<center>");
    page.Line("");
    page.Line(HtmlMarkup(LoadString(res::kStrAppletPageBefore)));
    page.Line("<applet");
    // The base is the folder of the page itself, so the viewer archive named next has to lie
    // beside the page.
    page.Line("codebase  = \".\"");
    page.Line("archive   = \"" + std::string(CPublisher::kViewerArchive) + "\"");
    page.Line("code      = \"com.ostrelo.bv.BVViewer.class\"");
    page.Line("name      = \"BVViewer\"");
    page.Line("width     = \"" + IntegerForm(v.width) + "\"");
    page.Line("height    = \"" + IntegerForm(v.height) + "\"");
    page.Line("hspace    = \"0\"");
    page.Line("vspace    = \"0\"");
    page.Line(v.preview ? "align     = \"middle\"" : "align     = \"left\"");
    page.Line("mayscript = \"true\"");
    page.Line(">");
    // Writes the value between double quotes exactly as given. Callers must escape: names and
    // references go through HtmlAttribute, numbers and colours through their own form functions.
    auto param = [&page](std::string_view name, std::string_view value) {
        page.Line("<PARAM name = " + std::string(name) + " value = \"" + std::string(value) +
                  "\">");
    };
    param("iniFile", HtmlAttribute(v.configFileName));
    param("skin.bgcolor", Decimal(v.background));
    // When the waiting image was not published the parameter is left out altogether, rather than
    // sent with an empty value.
    if (!v.waitingReference.empty()) param("skin.waitingimg", HtmlAttribute(v.waitingReference));
    param("skin.archive", HtmlAttribute(v.skinArchiveName));
    // The driver builds the skin archive in the step before the pages, so the count is read from
    // the run state after that step.
    param("skin.archive.itemnum", IntegerForm(v.skinArchiveItemCount));
    param("progress.color", Decimal(v.progress));
    param("progress.bounds",
          publish::BoundsForm(v.progressX, v.progressY, v.progressWidth, v.progressHeight));
    if (v.preview) param("closeenabled", "false");
    param("comappletname", "UserApplet1");
    page.Line("</applet>");
    // A browser runs no applet: the runtime script reads the element above and takes its place.
    page.Line("<script src=\"Resource/" + std::string(CPublisher::kViewerScript) + "\"></script>");
    page.Line(HtmlMarkup(LoadString(res::kStrAppletPageAfter)));
    page.Line("");
    page.Line("</body>");
    page.Line("</html>");
    return page.Text();
}

}  // namespace

bool CPublisher::WritePage(std::string_view path, std::string_view text) {
    // A browser has to read the pages directly, so they are written unscrambled.
    const int code = publish::ErrorCodeForWrite(WriteTextFile(path, text, Scramble::No));
    if (code == publish::kErrorNone) return true;
    m_state.errorCode = code;
    // A full disk sets the code alone and leaves errorText as it was; other failures also record
    // the path that could not be written.
    if (code != publish::kErrorDiskFull) m_state.errorText = std::string(path);
    return false;
}

// Runs last because it only looks up published names and publishes nothing itself: the image steps
// must have finished. A run without a document writes no page and still succeeds.
bool CPublisher::WriteHtmlPages() {
    if (m_state.document == nullptr) return true;
    PageValues v = ReadPageValues(*m_state.document);
    // The fallback names match those PublishSkinImages publishes. Rename one here only and the
    // look-up asks for a file that was never published, so change both places together.
    auto reference = [this](const std::string& member, const char* fallbackFile) {
        return GetPublishedNameOr(member, platform::fs::Join(m_state.resourceFolder, fallbackFile));
    };
    v.waitingReference = reference(v.waitingImage, "waiting.gif");
    v.closeUpReference = reference(v.closeUp, "close_up.gif");
    v.closeDownReference = reference(v.closeDown, "close_dwn.gif");
    v.closeOverReference = reference(v.closeOver, "close_ovr.gif");
    v.preview = m_state.preview;
    v.tourName = m_state.tourName;
    v.appletPageName = m_state.appletPageName;
    v.configFileName = m_state.configFileName;
    v.skinArchiveName = m_state.skinArchiveName;
    v.skinArchiveItemCount = m_state.skinArchiveItemCount;
    // A failed launcher page leaves the applet page unwritten.
    return WritePage(m_state.outputPagePath, LauncherPage(v)) &&
           WritePage(m_state.appletPagePath, AppletPage(v));
}
