/*
 * Runs the publisher on small generated skin documents and checks the two HTML pages it writes, a
 * launcher page and the applet page that its link opens. A test sets a document, runs the
 * publishing steps in order, then reads the pages back through the paths in the publisher's state.
 * Two tests compare whole pages or long stretches of them, while the parameterized ones look for
 * single lines, decode the link or make a write fail. The last part leaves page writing aside and
 * checks which output paths are accepted before a job starts, and which message box a bad one
 * brings up.
 */
#include "tests/publish/PublishDocuments.h"
#include "tests/publish/PublishFixture.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "publish/OutputPathCheck.h"
#include "publish/PageEscapes.h"

#include <algorithm>
#include <cerrno>

namespace {

using platform::fs::Join;

// Ends the last line with CR LF as well, so a page compared against this text must finish with a
// line break and use CR LF throughout.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Undoes Lines: "a\r\nb\r\n" gives "a" and "b". A bare line feed is no separator and stays inside
// its line, so a page line written with the wrong ending will not match an expected one.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The condition stores the match in end before the body runs, and the step then moves start
    // past both characters of the CR LF.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    // After the last match start equals the text size only if the text ended in CR LF. A leftover
    // tail fails the test here but is not added to the result, and the caller goes on.
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
}

bool IsAscii(const std::string& text) {
    // Where char is signed, a byte such as 0xC3 is negative and would pass a plain comparison with
    // 0x80, hence the cast to unsigned char.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The pages after the steps before them: skin images, a configuration text, the skin archive.
class PublisherPages : public pubtest::PublishTest {
protected:
    // With this library current, texts loaded by id show up in the pages as the id in brackets,
    // such as [62873], so the expected pages depend on no real wording.
    PublisherPages() {
        platform::resources::SetCurrentResourceLibrary(
            pubdoc::IdLibrary(Join(m_root.GetPath(), "ids.dll")));
        // Puts the images under the program folder, not the project. The content of each is its
        // own file name, so these are text files with a .gif extension.
        for (const char* name : {"waiting.gif", "close_up.gif", "close_dwn.gif", "close_ovr.gif"}) {
            pubtest::WriteText(Join(Join(m_programFolder, "resource"), name), name);
        }
    }
    // Call it after SetDocument, and after SetPreviewMode if that is wanted. An ASSERT that fails
    // here leaves only this helper, not the calling test, which then carries on with whatever
    // pages exist.
    void Publish(const std::string& pageName) {
        BeginRun(pageName);
        ASSERT_TRUE(m_publisher.PublishSkinImages());
        // The pages refer to the configuration by file name, and the tests never look at its
        // content, so one short line is enough. Zero means the write succeeded.
        ASSERT_EQ(m_publisher.WriteTextFile(m_publisher.State().configPath, "c\r\n",
                                            CPublisher::Scramble::No),
                  0);
        ASSERT_TRUE(m_publisher.BuildSkinArchive());
        ASSERT_TRUE(m_publisher.WriteHtmlPages());
    }
    // Takes the path from the state that the run filled in, so the tests need not rebuild the
    // output file name to find the page.
    std::string Launcher() const { return Read(m_publisher.State().outputPagePath); }
    std::string Applet() const { return Read(m_publisher.State().appletPagePath); }
    // A page that cannot be read comes back as a text naming its path. The comparison in the test
    // then fails with that path in its message, and no exception hides the cause.
    static std::string Read(const std::string& path) {
        return platform::fs::ReadTextFile(path).value_or("<missing " + path + ">");
    }
};

// Fixes both pages line by line for a default window and no applet options. The page name
// "tour.html" supplies the stem for Brimscope_tour.html, Config_tour.txt and Skin_tour.zip.
TEST_F(PublisherPages, MinimalProject) {
    SetDocument(pubdoc::SkinXml({pubdoc::WindowXml{}.ToXml()}));
    Publish("tour.html");
    // The onClick value has no quotes around it, so in HTML it ends at the first blank or ">". The
    // script therefore must not contain a blank, and the ">" after the semicolon closes the tag.
    const std::string link =
        "<a href=\"#\" onClick=javascript:window.open(\"Brimscope_tour.html\",'_blank','status="
        "yes,top=0,left=0,width=640,height=480');>tour</a>";
    // The same link text is expected twice, once as a live link and once inside the textarea,
    // where the reader can copy it. In both places the closing tags start a new line.
    EXPECT_EQ(Launcher(),
              Lines({"<html>",
                     "<head>",
                     "<META NAME=\"GENERATOR\" Content=\"Brimvale\">",
                     "<title>",
                     "Tour",
                     "</title>",
                     "</head>",
                     "<body>",
                     "<p><em><b><font size= +1 >[62873]</font></b></em></p>",
                     "<p><em>[62866]</em></p>",
                     "<p><em>" + link,
                     "</em></p>",
                     "<p><em>[62867]</em></p>",
                     "<p><em>[62868]</em></p>",
                     "<p><form><textarea name=\"areaForHyperLink\" cols=\"50\" rows=\"5\">" + link,
                     "</textarea></form></p>",
                     "<p><em>[62869]Config_tour.txt[62870]Brimscope_tour.html[62871]",
                     "<hr>",
                     "[62872]",
                     "</body>",
                     "</html>"}));
    // The title is filled in here, unlike in the pop-up and preview tests, where the applet page
    // has an empty title element. The empty string before [62874] is a real blank line in the
    // page.
    EXPECT_EQ(Applet(), Lines({"<html>",
                               "<head>",
                               "<META NAME=\"GENERATOR\" Content=\"Brimvale\">",
                               "<title>",
                               "Tour",
                               "</title>",
                               "</head>",
                               "<body leftMargin=\"0\" topMargin=\"0\" rightMargin=\"0\" "
                               "bottomMargin=\"0\">",
                               "",
                               "[62874]",
                               "<applet",
                               "codebase  = \".\"",
                               "archive   = \"bvviewer.jar\"",
                               "code      = \"com.ostrelo.bv.BVViewer.class\"",
                               "name      = \"BVViewer\"",
                               "width     = \"640\"",
                               "height    = \"480\"",
                               "hspace    = \"0\"",
                               "vspace    = \"0\"",
                               "align     = \"left\"",
                               "mayscript = \"true\"",
                               ">",
                               "<PARAM name = iniFile value = \"Config_tour.txt\">",
                               "<PARAM name = skin.bgcolor value = \"0, 128, 255\">",
                               "<PARAM name = skin.waitingimg value = \"Skin/waiting.gif\">",
                               "<PARAM name = skin.archive value = \"Skin_tour.zip\">",
                               "<PARAM name = skin.archive.itemnum value = \"2\">",
                               "<PARAM name = progress.color value = \"255, 0, 10\">",
                               "<PARAM name = progress.bounds value = \"20, 400, 600, 12\">",
                               "<PARAM name = comappletname value = \"UserApplet1\">",
                               "</applet>",
                               "<script src=\"Resource/bvviewer.js\"></script>",
                               "[62875]",
                               "",
                               "</body>",
                               "</html>"}));
}

// A CJK page name, a BMP waiting image with a blank, and two close buttons whose names differ
// only in case, in a pop-up window.
TEST_F(PublisherPages, AwkwardNamesInAPopUpWindow) {
    // The folder has to exist before sub\pano.jpg is written into it further down.
    platform::fs::CreateFolder(Project("sub"));
    // The applet page is expected to name this image Skin/Back_Ground.jpg, so publishing changes
    // both the blank, to an underscore, and the extension.
    pubtest::WriteBmp(Project("Back Ground.bmp"), 4, 4);
    // Both buttons end up in the one Resource folder, where names differing only in case would
    // clash on a case-insensitive file system. The up image keeps PANO.JPG and the down image
    // becomes pano_1.jpg.
    pubtest::WriteText(Project("PANO.JPG"), "up");
    pubtest::WriteText(Project("sub\\pano.jpg"), "down");
    pubdoc::WindowXml window;
    window.waitingImage = "Back Ground.bmp";
    pubdoc::AppletOptionXml options;
    options.custApplet = true;
    options.closeUp = "PANO.JPG";
    options.closeDown = "sub\\pano.jpg";
    // No such file is created in the project. The launcher then declares "var cO" without a value,
    // which differs from an empty member, where the whole line is left out.
    options.closeOver = "gone.gif";
    SetDocument(pubdoc::SkinXml({window.ToXml()}) + options.ToXml());
    Publish("\xE4\xB8\xAD\xE6\x96\x87.html");
    // A pop-up link passes through openIT, whose parameters are u, W, H, X, Y and n, so the two
    // nulls are the position. Here onClick is in double quotes and the script strings use single
    // ones.
    const std::string link =
        "<a href=\"#\" onClick=\"openIT('Brimscope_\\u4e2d\\u6587.html',640,480,null,null,"
        "'disppano')\";>&#20013;&#25991;</a>";
    // The title lands in three forms: plain in the title element, wrapped in a font tag in the
    // variable title, and bare in tW. The cD and cU lines carry the names after the clash was
    // resolved, not the names in the document.
    EXPECT_EQ(Launcher(),
              Lines({"<html>",
                     "<head>",
                     "<META NAME=\"GENERATOR\" Content=\"Brimvale\">",
                     "<title>",
                     "Tour",
                     "</title>",
                     "<script language=\"JavaScript\" src=\"Resource/chromeless.js\" "
                     "type=\"text/javascript\"></script>",
                     "<script language=\"JavaScript\">",
                     "<!--",
                     "function openIT(u,W,H,X,Y,n)",
                     "{",
                     "var cD = 'Resource/pano_1.jpg'",
                     "var cU = 'Resource/PANO.JPG'",
                     "var cO",
                     "var cL",
                     "var title ='<font face=verdana size=1>Tour</font>'",
                     "var tW ='Tour'",
                     "var borderColor ='#ff000a'",
                     "var borderMouseDownColor ='#000000'",
                     "var titleColor ='#010203'",
                     "var titleMouseDownColor ='#102030'",
                     "var wNS ='toolbar=0,location=0,directories=0,status=0,menubar=0,"
                     "scrollbars=0,resizable=0'",
                     "var fSO ='scrolling=no noresize'",
                     "chromeless(u,n,W,H,X,Y,cD,cU,cO,cL,title,tW,borderColor,"
                     "borderMouseDownColor,titleColor,titleMouseDownColor,wNS,fSO)",
                     "}",
                     "//-->",
                     "</script>",
                     "</head>",
                     "<body>",
                     "<p><em><b><font size= +1 >[62873]</font></b></em></p>",
                     "<p><em>[62866]</em></p>",
                     "<p><em>" + link,
                     "</em></p>",
                     "<p><em>[62867]</em></p>",
                     "<p><em>[62868]</em></p>",
                     "<p><form><textarea name=\"areaForHyperLink\" cols=\"50\" rows=\"5\">" + link,
                     "</textarea></form></p>",
                     "<p><em>[62869]Config_nc$0.txt[62870]Brimscope_&#20013;&#25991;.html[62871]",
                     "<hr>",
                     "[62872]",
                     "</body>",
                     "</html>"}));
    // With the pop-up option the title element stays empty, although the launcher shows "Tour".
    // The rest has the same layout as in MinimalProject, with the changed file names.
    EXPECT_EQ(Applet(), Lines({"<html>",
                               "<head>",
                               "<META NAME=\"GENERATOR\" Content=\"Brimvale\">",
                               "<title>",
                               "</title>",
                               "</head>",
                               "<body leftMargin=\"0\" topMargin=\"0\" rightMargin=\"0\" "
                               "bottomMargin=\"0\">",
                               "",
                               "[62874]",
                               "<applet",
                               "codebase  = \".\"",
                               "archive   = \"bvviewer.jar\"",
                               "code      = \"com.ostrelo.bv.BVViewer.class\"",
                               "name      = \"BVViewer\"",
                               "width     = \"640\"",
                               "height    = \"480\"",
                               "hspace    = \"0\"",
                               "vspace    = \"0\"",
                               "align     = \"left\"",
                               "mayscript = \"true\"",
                               ">",
                               "<PARAM name = iniFile value = \"Config_nc$0.txt\">",
                               "<PARAM name = skin.bgcolor value = \"0, 128, 255\">",
                               "<PARAM name = skin.waitingimg value = \"Skin/Back_Ground.jpg\">",
                               "<PARAM name = skin.archive value = \"Skin_4e2d6587.zip\">",
                               "<PARAM name = skin.archive.itemnum value = \"2\">",
                               "<PARAM name = progress.color value = \"255, 0, 10\">",
                               "<PARAM name = progress.bounds value = \"20, 400, 600, 12\">",
                               "<PARAM name = comappletname value = \"UserApplet1\">",
                               "</applet>",
                               "<script src=\"Resource/bvviewer.js\"></script>",
                               "[62875]",
                               "",
                               "</body>",
                               "</html>"}));
    // Only the text inside the pages is escaped. The file on disk must carry the unescaped UTF-8
    // name.
    EXPECT_TRUE(platform::fs::FileExists(Output("Brimscope_\xE4\xB8\xAD\xE6\x96\x87.html")));
}

// Preview overrides the pop-up option for the link: it uses window.open with '_self' instead of
// openIT, although the launcher still contains the openIT function. The configuration name ends in
// .tx1 instead of .txt.
TEST_F(PublisherPages, PreviewOpensInTheSameWindowAndCentresTheApplet) {
    pubdoc::WindowXml window;
    // Without a waiting image the skin.waitingimg parameter disappears and skin.archive.itemnum is
    // 1, against 2 in the tests that have one.
    window.waitingImage = "";
    pubdoc::AppletOptionXml options;
    options.custApplet = true;
    options.closeUp = options.closeDown = options.closeOver = "";
    SetDocument(pubdoc::SkinXml({window.ToXml()}) + options.ToXml());
    // Has to come before Publish so that the whole run happens in preview mode, including the
    // steps ahead of the pages.
    m_publisher.SetPreviewMode(true);
    Publish("preview.html");
    const std::vector<std::string> launcher = SplitLines(Launcher());
    // Empty close-button members leave out their lines altogether.
    const auto closeLine = std::find(launcher.begin(), launcher.end(), "var cL");
    // Stops the test if the line is absent, because the next check steps back from this iterator.
    ASSERT_NE(closeLine, launcher.end());
    // The brace opens the body of openIT. Finding it directly before "var cL" proves that the
    // lines for cD, cU and cO are all gone, since they would stand between the two.
    EXPECT_EQ(*(closeLine - 1), "{");
    EXPECT_NE(std::find(launcher.begin(), launcher.end(),
                        "<p><em><a href=\"#\" onClick=javascript:window.open(\"Brimscope_preview."
                        "html\",'_self','status=yes,top=0,left=0,width=640,height=480');>preview</"
                        "a>"),
              launcher.end());
    const std::vector<std::string> applet = SplitLines(Applet());
    // Eleven lines reach from the html tag to the start of the applet tag, so the comparison takes
    // in the empty title and the center tag that preview adds after the body tag.
    const std::vector<std::string> head(applet.begin(), applet.begin() + 11);
    EXPECT_EQ(head, (std::vector<std::string>{"<html>", "<head>",
                                              "<META NAME=\"GENERATOR\" Content=\"Brimvale\">",
                                              "<title>", "</title>", "</head>",
                                              "<body leftMargin=\"0\" topMargin=\"0\" "
                                              "rightMargin=\"0\" bottomMargin=\"0\">",
                                              "<center>", "", "[62874]", "<applet"}));
    // Counted from the end of the page: ten lines are taken, and the seven after them are not
    // compared. Adding or removing a line below the parameters shifts this window, and both
    // offsets must then change.
    const std::vector<std::string> params(applet.end() - 17, applet.end() - 7);
    EXPECT_EQ(params, (std::vector<std::string>{
                          "align     = \"middle\"", "mayscript = \"true\"", ">",
                          "<PARAM name = iniFile value = \"Config_preview.tx1\">",
                          "<PARAM name = skin.bgcolor value = \"0, 128, 255\">",
                          "<PARAM name = skin.archive value = \"Skin_preview.zip\">",
                          "<PARAM name = skin.archive.itemnum value = \"1\">",
                          "<PARAM name = progress.color value = \"255, 0, 10\">",
                          "<PARAM name = progress.bounds value = \"20, 400, 600, 12\">",
                          "<PARAM name = closeenabled value = \"false\">"}));
}

// Values that could break a page, and where each lands: the title in the title element and the
// two script strings, the page name in the link, the file-name line and the parameters.
struct EscapeCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and made of
    // letters, digits and underscores.
    const char* name;
    const char* page;
    const char* title;
    // Sets the custApplet option, which decides whether the link calls openIT or window.open and
    // whether the script strings with the title exist at all.
    bool popup;
    // Complete lines without their CR LF, to be found anywhere in the page and in any order. An
    // empty list, as several cases have for the applet page, leaves just the ASCII and line-ending
    // checks.
    std::vector<std::string> launcherLines;
    std::vector<std::string> appletLines;
};
class PageEscaping : public PublisherPages, public ::testing::WithParamInterface<EscapeCase> {};
TEST_P(PageEscaping, KeepsThePagesWholeAndAscii) {
    const EscapeCase& c = GetParam();
    pubdoc::WindowXml window;
    window.title = c.title;
    pubdoc::AppletOptionXml options;
    options.custApplet = c.popup;
    SetDocument(pubdoc::SkinXml({window.ToXml()}) + options.ToXml());
    // A blank in the page name stays a blank in HTML text and in parameters, but becomes \x20 in
    // the link, where it would otherwise end the unquoted onClick value.
    Publish(c.page);
    const std::string launcher = Launcher();
    const std::string applet = Applet();
    // Pure ASCII keeps the pages readable in whatever ASCII-based encoding a browser assumes, so
    // other characters must arrive as character references or script escapes.
    EXPECT_TRUE(IsAscii(launcher));
    EXPECT_TRUE(IsAscii(applet));
    const std::vector<std::string> launcherLines = SplitLines(launcher);
    const std::vector<std::string> appletLines = SplitLines(applet);
    for (const std::string& line : c.launcherLines) {
        // The match is on the entire line, so extra text around an expected value fails too. The
        // message prints the full page, and the loop goes on to report further missing lines.
        EXPECT_NE(std::find(launcherLines.begin(), launcherLines.end(), line), launcherLines.end())
            << line << "\n---\n"
            << launcher;
    }
    for (const std::string& line : c.appletLines) {
        EXPECT_NE(std::find(appletLines.begin(), appletLines.end(), line), appletLines.end())
            << line << "\n---\n"
            << applet;
    }
}
// The variable title holds HTML inside a script string, so its value is escaped twice: "<" becomes
// "&lt;" and then "\x26lt;", and "é" becomes "&#233;" and then "\x26#233;". The plain text in tW
// is escaped once, to "\x3c" and "\xe9". A double quote stays as it is in element text but turns
// into "&quot;" in a parameter value, which is itself in double quotes.
INSTANTIATE_TEST_SUITE_P(
    Values, PageEscaping,
    ::testing::Values(
        EscapeCase{"quote_in_title",
                   "tour.html",
                   "Tom's \"Tour\"",
                   true,
                   {"Tom's \"Tour\"", "var tW ='Tom\\x27s \\x22Tour\\x22'",
                    "var title ='<font face=verdana size=1>Tom\\x27s \\x22Tour\\x22</font>'"},
                   {}},
        EscapeCase{"script_end_in_title",
                   "tour.html",
                   "a</script>b",
                   true,
                   {"a&lt;/script>b", "var tW ='a\\x3c/script\\x3eb'",
                    "var title ='<font face=verdana size=1>a\\x26lt;/script\\x3eb</font>'"},
                   {}},
        EscapeCase{"markup_in_title",
                   "tour.html",
                   "R&D <b>",
                   false,
                   {"R&amp;D &lt;b>"},
                   {"R&amp;D &lt;b>"}},
        EscapeCase{"encodings_in_title",
                   "tour.html",
                   "Caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD\t\xF0\x9F\x98\x80",
                   true,
                   {"Caf&#233; &#8364; &#20013;&#9;&#128512;",
                    "var tW ='Caf\\xe9 \\u20ac \\u4e2d\\x09\\ud83d\\ude00'",
                    "var title ='<font face=verdana size=1>Caf\\x26#233; \\x26#8364; "
                    "\\x26#20013;\\x26#9;\\x26#128512;</font>'"},
                   {}},
        EscapeCase{"blank_in_page_name",
                   "my tour.html",
                   "Tour",
                   false,
                   {"<p><em><a href=\"#\" onClick=javascript:window.open(\"Brimscope_my\\x20tour."
                    "html\",'_blank','status=yes,top=0,left=0,width=640,height=480');>my tour</a>",
                    "<p><em>[62869]Config_my tour.txt[62870]Brimscope_my tour.html[62871]"},
                   {"<PARAM name = iniFile value = \"Config_my tour.txt\">",
                    "<PARAM name = skin.archive value = \"Skin_my tour.zip\">"}},
        EscapeCase{"blank_in_page_name_of_a_popup",
                   "my tour.html",
                   "Tour",
                   true,
                   {"<p><em><a href=\"#\" onClick=\"openIT('Brimscope_my\\x20tour.html',640,480,"
                    "null,null,'disppano')\";>my tour</a>"},
                   {}},
        EscapeCase{"quotes_equals_and_ampersand_in_page_name",
                   "a=b'c\"R&D.html",
                   "Tour",
                   false,
                   {"<p><em><a href=\"#\" onClick=javascript:window.open(\"Brimscope_a\\x3db\\x27c"
                    "\\x22R\\x26D.html\",'_blank','status=yes,top=0,left=0,width=640,height=480');"
                    ">a=b'c\"R&amp;D</a>",
                    "<p><em>[62869]Config_a=b'c\"R&amp;D.txt[62870]Brimscope_a=b'c\"R&amp;D.html"
                    "[62871]"},
                   {"<PARAM name = iniFile value = \"Config_a=b'c&quot;R&amp;D.txt\">",
                    "<PARAM name = skin.archive value = \"Skin_a=b'c&quot;R&amp;D.zip\">"}},
        EscapeCase{"accented_page_name",
                   "\xC3\xA9t\xC3\xA9.html",
                   "Tour",
                   false,
                   {"<p><em><a href=\"#\" onClick=javascript:window.open(\"Brimscope_\\xe9t\\xe9."
                    "html\",'_blank','status=yes,top=0,left=0,width=640,height=480');>&#233;t&#233;"
                    "</a>"},
                   {"<PARAM name = iniFile value = \"Config_&#233;t&#233;.txt\">"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The launcher's link, taken as a browser takes it: the script string decoded, then the address
// split at its query and fragment and its path percent-decoded, names the applet page written.
struct LinkCase {
    const char* name;
    const char* page;
    // The file name in the output folder that the link must reach once all decoding is done.
    const char* appletPage;
};
class LauncherLink : public PublisherPages, public ::testing::WithParamInterface<LinkCase> {};
// Uses no applet options, since a pop-up link would go through openIT and the search for
// window.open would find nothing.
TEST_P(LauncherLink, OpensTheAppletPage) {
    SetDocument(pubdoc::SkinXml({pubdoc::WindowXml{}.ToXml()}));
    Publish(GetParam().page);
    const std::string launcher = Launcher();
    const std::string open = "window.open(\"";
    const std::size_t start = launcher.find(open);
    ASSERT_NE(start, std::string::npos) << launcher;
    const std::size_t from = start + open.size();
    // The first double quote after the opening one ends the script string, because a quote
    // belonging to the page name is written as \x22.
    const std::string script = launcher.substr(from, launcher.find('"', from) - from);
    std::string address;
    for (std::size_t i = 0; i < script.size(); ++i) {
        // Decodes only the two-digit form, which suffices for the ASCII page names used here. With
        // the backslash at i, the digits sit at i + 2 and i + 3. Adding 3, plus the loop's own
        // step, moves past all four characters, so "\x23" yields "#".
        if (script[i] == '\\' && i + 3 < script.size() && script[i + 1] == 'x') {
            address += static_cast<char>(std::stoi(script.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            address += script[i];
        }
    }
    // If the page name's "#" were not percent-encoded, "a#b" would be cut to "Brimscope_a" here
    // and the comparison below would fail. Without either character the search returns npos and
    // the whole address is kept.
    const std::string path = address.substr(0, address.find_first_of("?#"));
    std::string decoded;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Turns "%23" back into "#". A percent sign left unencoded in "50% off" would make stoi
        // read " o", which is no hex number, and the exception would fail the test.
        if (path[i] == '%' && i + 2 < path.size()) {
            decoded += static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            decoded += path[i];
        }
    }
    EXPECT_EQ(decoded, GetParam().appletPage) << script;
    // A correct name is not enough: the applet page must also have been written under it.
    EXPECT_TRUE(platform::fs::FileExists(Output(decoded)));
}
INSTANTIATE_TEST_SUITE_P(
    Names, LauncherLink,
    ::testing::Values(LinkCase{"hash", "a#b.html", "Brimscope_a#b.html"},
                      LinkCase{"question_mark", "a?b.html", "Brimscope_a?b.html"},
                      LinkCase{"percent", "50% off.html", "Brimscope_50% off.html"},
                      LinkCase{"plain", "tour.html", "Brimscope_tour.html"}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the escape functions directly. A byte that is not valid UTF-8, or a lead byte with
// nothing after it, becomes the replacement character U+FFFD, which is 65533 in decimal.
TEST(PageEscapes, BackslashAndInvalidBytes) {
    EXPECT_EQ(publish::ScriptString("a\\b"), "a\\\\b");
    EXPECT_EQ(publish::ScriptString("\xFF"), "\\ufffd");
    EXPECT_EQ(publish::HtmlText("\xC3"), "&#65533;");
    // HtmlMarkup leaves tags and comments as they are and replaces just the non-ASCII character:
    // the bytes C3 BC are U+00FC, decimal 252.
    EXPECT_EQ(publish::HtmlMarkup("<!-- \xC3\xBC -->"), "<!-- &#252; -->");
    EXPECT_EQ(publish::HtmlAttribute("plain Skin/a_1.gif"), "plain Skin/a_1.gif");
}

struct PageFaultCase {
    const char* name;
    bool launcherFails;  // else the applet page
    // The errno value with which the file layer is told to fail the chosen page.
    int errorNumber;
    // The publisher's own error code expected in the state, which is not the errno value itself:
    // EACCES is to give 6 and EBUSY 32.
    int code;
};
class FailedPage : public PublisherPages, public ::testing::WithParamInterface<PageFaultCase> {};
// Calls the page step straight after BeginRun, without images, configuration text or archive, so
// the injected fault is the failure under test.
TEST_P(FailedPage, EndsTheStepNamingThePage) {
    const PageFaultCase& c = GetParam();
    SetDocument(pubdoc::SkinXml({pubdoc::WindowXml{}.ToXml()}));
    BeginRun();
    // A reference, not a copy, so the error fields read after the call show what WriteHtmlPages
    // stored.
    const CPublishState& state = m_publisher.State();
    const std::string failing = c.launcherFails ? state.outputPagePath : state.appletPagePath;
    // Must follow BeginRun, because the path to fail is taken from the state of the run.
    m_files.FailTarget(failing, c.errorNumber);
    EXPECT_FALSE(m_publisher.WriteHtmlPages());
    EXPECT_EQ(state.errorCode, c.code);
    EXPECT_EQ(state.errorText, failing);
    // The applet page is written only after the launcher.
    EXPECT_EQ(platform::fs::FileExists(state.outputPagePath), !c.launcherFails);
    // Holds in both cases: after a launcher failure the applet page is not started, and after its
    // own failure no file may remain under its name.
    EXPECT_FALSE(platform::fs::FileExists(state.appletPagePath));
}
INSTANTIATE_TEST_SUITE_P(Faults, FailedPage,
                         ::testing::Values(PageFaultCase{"launcher_denied", true, EACCES, 6},
                                           PageFaultCase{"applet_page_in_use", false, EBUSY, 32}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OutputPathCase {
    const char* name;
    const char* path;  // a leading "*" stands for the test's output folder
    // The result expected from CheckOutputPath.
    bool ok;
};
class OutputPath : public pubtest::PublishTest,
                   public ::testing::WithParamInterface<OutputPathCase> {};
TEST_P(OutputPath, IsCheckedBeforeAJob) {
    // Made for every case but needed by "existing_folder", which shows that a path ending in .html
    // is still refused if it names a folder.
    platform::fs::CreateFolder(Output("folder.html"));
    const std::string path = GetParam().path;
    // "*\tour.html" becomes the output folder followed by "\tour.html". The relative and the empty
    // path have no star and reach the check unchanged.
    const std::string full =
        path.empty() || path[0] != '*' ? path : m_outputFolder + path.substr(1);
    EXPECT_EQ(publish::CheckOutputPath(full), GetParam().ok) << full;
}
// Blanks and CJK characters in a page name are accepted. Control characters are refused, including
// DEL (0x7F), and so is broken UTF-8 in the page name or in a folder. In "cut_utf8_in_folder" the
// lead byte E4 calls for two more bytes, but a backslash follows after one. The last case exceeds
// the length limit with a name of over 200 letters.
INSTANTIATE_TEST_SUITE_P(
    Paths, OutputPath,
    ::testing::Values(OutputPathCase{"page", "*\\tour.html", true},
                      OutputPathCase{"cjk_page", "*\\\xE4\xB8\xAD.html", true},
                      OutputPathCase{"blank_in_page", "*\\my tour.html", true},
                      OutputPathCase{"relative", "tour.html", false},
                      OutputPathCase{"empty", "", false},
                      OutputPathCase{"trailing_backslash", "*\\", false},
                      OutputPathCase{"trailing_slash", "*\\x/", false},
                      OutputPathCase{"existing_folder", "*\\folder.html", false},
                      OutputPathCase{"tab_in_page_name", "*\\a\tb.html", false},
                      OutputPathCase{"line_feed_in_page_name", "*\\tour\n.html", false},
                      OutputPathCase{"delete_in_page_name", "*\\tour\x7F.html", false},
                      OutputPathCase{"not_utf8_in_page_name",
                                     "*\\t\xFF"
                                     "our.html",
                                     false},
                      OutputPathCase{"not_utf8_in_folder",
                                     "*\\d\xFF"
                                     "x\\tour.html",
                                     false},
                      OutputPathCase{"cut_utf8_in_folder", "*\\\xE4\xB8\\tour.html", false},
                      OutputPathCase{"too_long",
                                     "*\\aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
                                     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
                                     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
                                     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
                                     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
                                     "aaaaaaaaaa.html",
                                     false}),
    [](const auto& info) { return std::string(info.param.name); });

// A byte that is not UTF-8 in the page name or a folder of the path: the output path's own box,
// before any job (and before the project is copied for one, which could not hold the path).
class OutputPathBox : public pubtest::PublishTest {};
TEST_F(OutputPathBox, NotUtf8AnywhereGetsTheOutputPathsBox) {
    // This fixture does not derive from PublisherPages, so it installs the id library itself.
    // Without it the box texts below would not be bracketed ids.
    platform::resources::SetCurrentResourceLibrary(
        pubdoc::IdLibrary(platform::fs::Join(m_root.GetPath(), "ids.dll")));
    // The first path has the bad byte in the page name, the second in a folder above a valid page
    // name.
    for (const std::string path : {"\\t\xFF"
                                   "our.html",
                                   "\\d\xFF"
                                   "x\\tour.html"}) {
        EXPECT_FALSE(publish::CheckJobPagePath(m_outputFolder + path, Project("tour.vtp"),
                                               publish::PageFormat::Applet, m_programFolder));
    }
    // Boxes add up over the loop, so two means one for each path. Stopping here on another count
    // keeps the loop below from passing on an empty list.
    ASSERT_EQ(Boxes().size(), 2u);
    for (const auto& box : Boxes()) {
        EXPECT_EQ(box.text, "[62831]");
        EXPECT_EQ(box.caption, "[62832]");
        // The flags can hold more than the icon, such as the choice of buttons, so the mask picks
        // out the icon bits before the comparison.
        EXPECT_EQ(box.flags & platform::ui::kMbIconMask, platform::ui::kMbIconError);
    }
}

}  // namespace
