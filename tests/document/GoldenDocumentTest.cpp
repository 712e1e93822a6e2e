// A full skin file and a full project, built bottom-up in the writers' order and saved, must
// give exactly the bytes of hand-written golden files; loaded and saved again they must not
// change.

#include "document/tour/CVirtualTourDoc.h"
#include "tests/document/Fixtures.h"

#include "platform/fs/FileSystem.h"

#include <gtest/gtest.h>

namespace doctest {
namespace {

using platform::xml::CSchemaFloat;

// Add<X> takes a handle by reference; this lets a freshly built record be passed directly.
template <class T>
T& Lv(T&& value) {
    // The parameter has a name, so it is an lvalue here even when the caller passed a temporary.
    // That temporary lives until the end of the full expression, which covers the enclosing Add
    // call; a reference kept longer would dangle.
    return value;
}

// The order of the Add calls in these builders becomes the order of the elements in the saved
// file. Regrouping them, here or below, breaks the byte comparison even though the record holds
// the same values.
CColorType Color(int red, int green, int blue) {
    CColorType c;
    c.AddRed(red);
    c.AddGreen(green);
    c.AddBlue(blue);
    return c;
}

CLocationType Location(int x, int y) {
    CLocationType l;
    l.AddX(x);
    l.AddY(y);
    return l;
}

// Controls and hotspots write the height first; only the progress bar writes the width first.
CSizeType Size(int width, int height) {
    CSizeType s;
    // Size(400, 300) therefore adds 300 and then 400, the reverse of its parameters.
    s.AddHeight(height);
    s.AddWidth(width);
    return s;
}

// Parameters come in the order Text() prints a font, name/size/bold/italic, while the calls put
// the two flags first to match the file.
CFontType Font(const char* name, int size, bool bold, bool italic) {
    CFontType f;
    f.AddBold(bold);
    f.AddItalic(italic);
    f.AddName(name);
    f.AddSize(size);
    return f;
}

// Action(2, image, href, 1) adds the image, then target 1, then the href, and kind 2 last. Kind
// and target are both plain ints, so swapping them at a call still compiles and shows up only as
// different bytes.
CActionType Action(int kind, const char* image, const char* href, int target) {
    CActionType a;
    a.AddActionImagePath(image);
    a.AddTargetKind(target);
    a.AddHref(href);
    a.AddKind(kind);
    return a;
}

// One number serves as red, green and blue. The window's two bars use shades 1 and 2, so they save
// as 1,1,1 and 2,2,2 and cannot be exchanged unnoticed.
CScrollbarType Scrollbar(int shade, const char* bar) {
    CScrollbarType s;
    s.AddBackColor(Lv(Color(shade, shade, shade)));
    s.AddBarImage(bar);
    s.AddMOImage("");
    s.AddMDImage("_defaultvalue_");
    return s;
}

// Fills the control record first and hands it to a fresh CSkinElementType at the end, through the
// Add method for its kind. The other element builders down to Label follow the same pattern, so an
// element holds a single control.
CSkinElementType Window() {
    CWindowControlType w;
    w.AddTitle("Harbour");
    w.AddWidth(640);
    w.AddHeight(480);
    w.AddBackColor(Lv(Color(0, 0, 0)));
    w.AddBackImage("");
    w.AddHScrollbar(Lv(Scrollbar(1, "h.gif")));
    w.AddVScrollbar(Lv(Scrollbar(2, "v.gif")));
    w.AddWaitingImagePath("_defaultvalue_");
    w.AddProgressBarPosition(Lv(Location(20, 440)));
    // Built by hand because Size() would add 12 before 600 and change the saved bytes.
    CSizeType bar;
    bar.AddWidth(600);
    bar.AddHeight(12);
    w.AddProgressBarSize(bar);
    w.AddWaitingImageColor(Lv(Color(0, 128, 255)));
    CSkinElementType e;
    e.AddWindow(w);
    return e;
}

CSkinElementType Viewer() {
    CViewerControlType v;
    v.AddPosition(Lv(Location(10, 20)));
    v.AddSize(Lv(Size(400, 300)));
    v.AddBackColor(Lv(Color(0, 0, 64)));
    v.AddMaskImage("");
    CSkinElementType e;
    e.AddViewer(v);
    return e;
}

CSkinElementType Map() {
    CMapControlType m;
    m.AddPosition(Lv(Location(420, 20)));
    m.AddSize(Lv(Size(200, 150)));
    m.AddBorderColor(Lv(Color(255, 0, 0)));
    m.AddBackColor(Lv(Color(255, 255, 255)));
    CSkinElementType e;
    e.AddMap(m);
    return e;
}

// The element member is called ImageSet although the record is a CImageControlType. Button,
// TextLink and Label are likewise attached through Add methods ending in Set.
CSkinElementType Image() {
    CImageControlType i;
    i.AddPosition(Lv(Location(5, 6)));
    i.AddSize(Lv(Size(64, 32)));
    i.AddSizeMode(2);
    // The doubled backslash is C++ escaping; the stored path has one.
    i.AddImage("Harbour\\logo.gif");
    i.AddAction(Lv(Action(0, "", "", 0)));
    CSkinElementType e;
    e.AddImageSet(i);
    return e;
}

// The five colours run from 1,1,1 to 5,5,5 in the order they are added, so a colour written under
// the wrong name or in the wrong place changes the output.
CSkinElementType Listbox() {
    CListboxControlType l;
    l.AddPosition(Lv(Location(30, 330)));
    l.AddSize(Lv(Size(180, 100)));
    l.AddTextFont(Lv(Font("Arial", 90, true, false)));
    l.AddTextColor(Lv(Color(1, 1, 1)));
    l.AddTextMOColor(Lv(Color(2, 2, 2)));
    l.AddTextMDColor(Lv(Color(3, 3, 3)));
    l.AddBorderColor(Lv(Color(4, 4, 4)));
    l.AddBackColor(Lv(Color(5, 5, 5)));
    CSkinElementType e;
    e.AddListbox(l);
    return e;
}

CSkinElementType Combobox() {
    CComboboxControlType c;
    c.AddPosition(Lv(Location(220, 330)));
    c.AddSize(Lv(Size(160, 22)));
    c.AddTextFont(Lv(Font("Tahoma", 105, false, true)));
    c.AddTextColor(Lv(Color(1, 1, 1)));
    c.AddTextMOColor(Lv(Color(2, 2, 2)));
    c.AddTextMDColor(Lv(Color(3, 3, 3)));
    // The nested button record goes between the text colours and the border colour. Its 9,9,9 lies
    // outside the 1 to 4 used by the combobox's own colours, which keeps the two levels
    // distinguishable.
    CButtonImageType b;
    b.AddBackColor(Lv(Color(9, 9, 9)));
    b.AddImage("drop.gif");
    b.AddMOImage("");
    b.AddMDImage("");
    c.AddButtonImage(b);
    c.AddBorderColor(Lv(Color(4, 4, 4)));
    CSkinElementType e;
    e.AddCombobox(c);
    return e;
}

CSkinElementType Button() {
    CButtonControlType b;
    b.AddPosition(Lv(Location(100, 440)));
    b.AddSize(Lv(Size(80, 24)));
    // This text contains < and the hint below contains &, neither of which XML allows bare in
    // character data. The golden comparison therefore covers the writer's escaping too.
    b.AddText("Play <all>");
    b.AddTextAlign(6);
    b.AddTextFont(Lv(Font("Verdana", 80, true, true)));
    b.AddColor(Lv(Color(255, 255, 255)));
    b.AddHint("Play & stop");
    b.AddHintColor(Lv(Color(255, 255, 225)));
    b.AddImage("play.gif");
    b.AddMOImage("");
    b.AddMDImage("");
    b.AddButtonAction(18);
    b.AddHelpFile("_defaultvalue_");
    b.AddHref("");
    b.AddTarget("_blank");
    b.AddTourPath("_slideshow_");
    b.AddLinkImage("");
    b.AddButtonEffect(true);
    b.AddSpeed(20);
    b.AddTextMovie("Stop");
    b.AddHintMovie("");
    b.AddImageMovie("_defaultvalue_");
    b.AddMOImageMovie("_defaultvalue_");
    b.AddMDImageMovie("_defaultvalue_");
    CSkinElementType e;
    e.AddButtonSet(b);
    return e;
}

// Colours are numbered 1 to 6 in call order, with the flags and element sizes placed among them.
// LineMode and SceneNameVisible get opposite values, so mixing up the two flags would alter the
// file.
CSkinElementType Thumbnail() {
    CThumbnailControlType t;
    t.AddPosition(Lv(Location(0, 400)));
    t.AddSize(Lv(Size(640, 70)));
    t.AddBackColor(Lv(Color(1, 1, 1)));
    t.AddMOSelectColor(Lv(Color(2, 2, 2)));
    t.AddMDSelectColor(Lv(Color(3, 3, 3)));
    t.AddSelectColor(Lv(Color(4, 4, 4)));
    t.AddLineMode(true);
    t.AddSceneNameVisible(false);
    t.AddBorderColor(Lv(Color(5, 5, 5)));
    t.AddElementWidth(80);
    t.AddElementHeight(60);
    t.AddSceneNameColor(Lv(Color(6, 6, 6)));
    CSkinElementType e;
    e.AddThumbnail(t);
    return e;
}

CSkinElementType AgentInfo() {
    CAgentInfoControlType a;
    a.AddPosition(Lv(Location(450, 200)));
    a.AddSize(Lv(Size(180, 120)));
    a.AddAgentImage("agent.jpg");
    a.AddLayout(false);
    a.AddName("Ann");
    a.AddPhone("555");
    // An empty string still adds the member. Leaving the call out would be a different document,
    // one in which GetFax() fails with "Not found".
    a.AddFax("");
    a.AddWebsite("http://example.org");
    a.AddEmail("ann@example.org");
    CSkinElementType e;
    e.AddAgentInfo(a);
    return e;
}

CSkinElementType TextLink() {
    CTextLinkControlType t;
    t.AddPosition(Lv(Location(12, 13)));
    t.AddSize(Lv(Size(120, 18)));
    t.AddText("Visit");
    t.AddTextAlign(0);
    t.AddTextFont(Lv(Font("Georgia", 110, false, false)));
    t.AddTextColor(Lv(Color(0, 0, 255)));
    t.AddTextMOColor(Lv(Color(255, 0, 0)));
    t.AddTextMDColor(Lv(Color(128, 0, 128)));
    t.AddLinkBehavior(1);
    t.AddAction(Lv(Action(2, "", "http://example.org/", 1)));
    CSkinElementType e;
    e.AddTextLinkSet(t);
    return e;
}

CSkinElementType SceneDescription() {
    CSceneDescriptionControlType d;
    d.AddPosition(Lv(Location(7, 8)));
    d.AddSize(Lv(Size(300, 40)));
    d.AddTextFont(Lv(Font("Times", 120, false, true)));
    d.AddTextColor(Lv(Color(9, 10, 11)));
    CSkinElementType e;
    e.AddSceneDescription(d);
    return e;
}

CSkinElementType Statusbar() {
    CStatusbarControlType s;
    s.AddPosition(Lv(Location(0, 470)));
    s.AddSize(Lv(Size(640, 10)));
    s.AddTextFont(Lv(Font("Arial", 80, false, false)));
    s.AddTextColor(Lv(Color(0, 0, 0)));
    CSkinElementType e;
    e.AddStatusbar(s);
    return e;
}

// The text goes in last here, whereas Button and TextLink add it straight after the size.
CSkinElementType Label() {
    CLabelControlType l;
    l.AddPosition(Lv(Location(300, 5)));
    l.AddSize(Lv(Size(90, 20)));
    l.AddTextAlign(2);
    l.AddTextFont(Lv(Font("Courier", 95, true, false)));
    l.AddTextColor(Lv(Color(33, 34, 35)));
    l.AddText("Welcome");
    CSkinElementType e;
    e.AddLabelSet(l);
    return e;
}

CSkinType FullSkin() {
    CSkinType skin;
    // The list holds pointers to the thirteen builders above, which works because they share one
    // signature. Its order is the order of the elements in the skin file, so a new builder has to
    // be inserted at the position the golden file gives it.
    for (auto make : {Window, Viewer, Map, Image, Listbox, Combobox, Button, Thumbnail, AgentInfo,
                      TextLink, SceneDescription, Statusbar, Label}) {
        skin.AddSkinElement(Lv(make()));
    }
    return skin;
}

// The project case carries a single skin element; the other twelve kinds are covered by
// FullSkin().
CSkinType WindowOnlySkin() {
    CSkinType skin;
    skin.AddSkinElement(Lv(Window()));
    return skin;
}

// Used for the four scene hotspots and for the map's URL hotspot, so changing a constant here
// alters the project file in five places. Position and hint are the parts that vary.
CHotspotType Hotspot(int x, int y, const char* hint) {
    CHotspotType h;
    h.AddPosition(Lv(Location(x, y)));
    h.AddSize(Lv(Size(22, 22)));
    h.AddColor(Lv(Color(255, 0, 0)));
    h.AddHint(hint);
    h.AddHintColor(Lv(Color(255, 255, 225)));
    h.AddImage("");
    h.AddMOImage("");
    h.AddMDImage("_defaultvalue_");
    h.AddVisible(true);
    return h;
}

// Adds one element for each of four hotspot kinds. ReadsBackWhatWasBuilt addresses them by index
// and expects the tour hotspot at 0 and the URL hotspot at 3, so new kinds cannot be put in
// between without adjusting it.
CSceneHotspotType SceneHotspots() {
    CSceneHotspotType list;
    {
        CTourHotspotType tour;
        tour.AddHotspot(Lv(Hotspot(120, 45, "tour")));
        tour.AddTourPath("_slideshow_");
        CSceneHotspotElementType e;
        e.AddTourHotspot(tour);
        list.AddSceneHotspotElement(e);
    }
    {
        CSoundHotspotType sound;
        sound.AddHotspot(Lv(Hotspot(1, 2, "")));
        sound.AddSoundFile("sound\\gull.wav");
        CSceneHotspotElementType e;
        e.AddSoundHotspot(sound);
        list.AddSceneHotspotElement(e);
    }
    {
        CSceneImageHotspotType image;
        image.AddHotspot(Lv(Hotspot(3, 4, "")));
        image.AddImage("pier.jpg");
        CSceneHotspotElementType e;
        e.AddImageHotspot(image);
        list.AddSceneHotspotElement(e);
    }
    {
        CUrlHotspotType url;
        url.AddHotspot(Lv(Hotspot(5, 6, "")));
        // The & must be escaped in the file and come back as one character, which the read-back
        // test checks.
        url.AddHref("http://example.org/?a=1&b=2");
        url.AddTarget(3);
        CSceneHotspotElementType e;
        e.AddUrlHotspot(url);
        list.AddSceneHotspotElement(e);
    }
    return list;
}

CSceneType Scene(int sid, const char* file, const char* name, bool withHotspots) {
    CSceneType s;
    s.AddSID(sid);
    s.AddFilePath(file);
    s.AddSceneName(name);
    s.AddImageType(1);
    s.AddInitialFov(100.0f);
    s.AddInitialPan(0.0f);
    s.AddInitialTilt(-12.5f);
    s.AddLoadingMode(0);
    s.AddMaxFov(150.0f);
    s.AddMaxPan(180.0f);
    // 38.3 has no exact float representation, unlike the -12.5 above. The read-back test expects
    // the text "38.3", so the extra digits of the nearest float must not appear.
    s.AddMaxTilt(38.3f);
    s.AddMinFov(30.0f);
    s.AddMinPan(-180.0f);
    s.AddMinTilt(-38.3f);
    s.AddViewerOption(0);
    s.AddSpeed(20);
    s.AddSceneDescription("Low tide");
    s.AddSceneSound("");
    // Without hotspots an empty list record is still added. The read-back test calls
    // GetSceneHotspot() on the second scene and expects a count of 0, which needs the element to
    // be there.
    CSceneHotspotType hotspots = withHotspots ? SceneHotspots() : CSceneHotspotType();
    s.AddSceneHotspot(hotspots);
    return s;
}

CFrameType Frame(int time, float pan, const char* file) {
    CFrameType f;
    f.AddFileName(file);
    f.AddFov(100.0f);
    // Derived from the time: Frame(1, ...) stores true and Frame(5, ...) stores false, so both
    // values occur in the project file.
    f.AddDirection(time == 1);
    f.AddPan(pan);
    f.AddTilt(0.0f);
    f.AddTime(time);
    return f;
}

// Completes the sections one after another and attaches each to the root when it is filled. The
// attachment order is the file's order: skin, scenes, tour paths, link map, map, publish options.
CVirtualTourType FullProject() {
    CVirtualTourType root;
    root.AddSoftware("Brimvale");
    root.AddVersion("1.0");
    root.AddSkin(Lv(WindowOnlySkin()));

    CSceneSetType scenes;
    scenes.AddScene(Lv(Scene(0, "pier.jpg", "Pier", true)));
    scenes.AddScene(Lv(Scene(1, "img\\town.jpg", "Town", false)));
    root.AddSceneSet(scenes);

    CTourPathSetType paths;
    CPathType slideshow;
    slideshow.AddPathName("_slideshow_");
    slideshow.AddSound("");
    slideshow.AddLoop(false);
    slideshow.AddAutoPlay(true);
    slideshow.AddFrameSet(Lv(Frame(1, -90.0f, "pier.jpg")));
    // This pan does not survive saving unchanged: at six significant digits 1234567 becomes
    // 1234570, the number the read-back test expects.
    slideshow.AddFrameSet(Lv(Frame(5, 1234567.0f, "img\\town.jpg")));
    paths.AddPath(slideshow);
    // Refers to the path by the name given in AddPathName above, and follows the path record in
    // the file.
    paths.AddDefaultPath("_slideshow_");
    root.AddTourPathSet(paths);

    CLinkMapType links;
    CLinkMapNodeType node;
    node.AddFileName("pier.jpg");
    node.AddPosition(Lv(Location(35, 140)));
    links.AddLinkMapNode(node);
    root.AddLinkMap(links);

    CMapType map;
    // The URL hotspot takes index 0 and the compass index 1; the read-back test fetches the
    // compass by that index.
    CMapHotspotType items;
    {
        CUrlHotspotType url;
        url.AddHotspot(Lv(Hotspot(7, 8, "web")));
        url.AddHref("http://example.org/");
        url.AddTarget(0);
        CMapHotspotElementType e;
        e.AddUrlHotspot(url);
        items.AddMapHotspotElement(e);
    }
    {
        CCompassHotspotType compass;
        compass.AddPosition(Lv(Location(50, 60)));
        compass.AddSize(Lv(Size(40, 40)));
        compass.AddBorderColor(Lv(Color(0, 0, 255)));
        compass.AddBrightness(80);
        compass.AddCompassImage("_defaultvalue_");
        compass.AddLinkedPanorama("pier.jpg");
        // The two angles have similar names, so they get different values, -45 and 90, to expose a
        // mix-up.
        compass.AddInitialAngle(-45);
        compass.AddCompassInitialAngle(90);
        CMapHotspotElementType e;
        e.AddCompassHotspot(compass);
        items.AddMapHotspotElement(e);
    }
    map.AddMapHotspot(items);
    map.AddFilePath("plan.png");
    root.AddMap(map);

    CPublishOptionType publish;
    publish.AddActiveFormat(0);
    publish.AddActiveOutput(2);
    publish.AddCompressed(true);
    publish.AddCompressRate(CSchemaFloat(75.0f));
    publish.AddEncrypt(false);
    publish.AddAutorun(false);
    publish.AddOpenDir(true);
    publish.AddCustApplet(true);
    CAppletOptionType applet;
    applet.AddBorderColor(Lv(Color(255, 0, 0)));
    applet.AddBorderDragColor(Lv(Color(0, 255, 0)));
    applet.AddTitleColor(Lv(Color(0, 0, 255)));
    applet.AddTitleDragColor(Lv(Color(1, 2, 3)));
    applet.AddCloseButtonImage("_defaultvalue_");
    applet.AddCloseButtonMOImage("_defaultvalue_");
    applet.AddCloseButtonMDImage("close.gif");
    publish.AddAppletOption(applet);
    CEmailOptionType email;
    email.AddEmailAddress("ann@example.org");
    email.AddFileName("tour.html");
    email.AddHost("mail.example.org");
    // Handled as ordinary text at this level: the read-back test expects the FTP password to
    // return character for character, prefix included.
    email.AddPassword("enc1:AAAA");
    email.AddPort("25");
    email.AddUserID("ann");
    email.AddUserName("Ann");
    publish.AddEmail(email);
    CFtpOptionType ftp;
    ftp.AddDirectory("/www");
    ftp.AddFileName("");
    ftp.AddHost("ftp.example.org");
    ftp.AddPassword("enc1:BBBB");
    ftp.AddPort("21");
    ftp.AddProxyHost("");
    ftp.AddProxyPort("");
    ftp.AddUserID("ann");
    ftp.AddUseProxy(false);
    publish.AddFtp(ftp);
    CLocalOptionType local;
    local.AddOutputPath("output\\tour.html");
    publish.AddLocal(local);
    root.AddPublishOption(publish);
    return root;
}

// One golden file together with the way to produce it. The name becomes part of the test's name,
// and rootName is needed because both cases build the same root record type.
struct GoldenCase {
    const char* name;
    const char* golden;
    const char* rootName;
    // A function pointer, so the document is built inside the running test and not while the
    // parameters are being registered.
    CVirtualTourType (*build)();
};

// A skin file uses the project's root record with just the software, the version and the skin. Its
// root element is named "Skin" by the test, so the file has a Skin element inside a Skin root.
CVirtualTourType SkinFile() {
    CVirtualTourType root;
    root.AddSoftware("Brimvale");
    root.AddVersion("1.0");
    root.AddSkin(Lv(FullSkin()));
    return root;
}

class GoldenDocument : public ::testing::TestWithParam<GoldenCase> {};

// Two comparisons against the same bytes: first the document built in memory, then the one loaded
// from that output and saved again. The second catches values that are written correctly but
// altered by reading.
TEST_P(GoldenDocument, SavesTheGoldenBytesAndResavesThemUnchanged) {
    const GoldenCase& c = GetParam();
    // Declared before the document objects, so it is destroyed after them and the files stay
    // available while they exist.
    const TempFolder folder;
    CVirtualTourDoc doc;
    doc.SetRootElementName("", c.rootName);
    CVirtualTourType root = c.build();
    doc.Save(folder.File("first"), root);
    const std::string golden = ReadFixture(c.golden);
    // A file that was not written reads as empty text and fails the comparison, with no separate
    // check needed.
    EXPECT_EQ(platform::fs::ReadTextFile(folder.File("first")).value_or(""), golden);
    // The caller's own handle has to be attached once Save has run, although it was built without
    // a document.
    EXPECT_FALSE(root.IsDetached());

    // A fresh document object with no SetRootElementName call: the root name in the second file
    // has to come from the loaded one.
    CVirtualTourDoc reader;
    CVirtualTourType loaded(reader.Load(folder.File("first")));
    reader.Save(folder.File("second"), loaded);
    EXPECT_EQ(platform::fs::ReadTextFile(folder.File("second")).value_or(""), golden);
}

// The last argument names the tests after the case, "skin" and "project", in place of the default
// index. Such names may contain letters, digits and underscores and must be unique within the
// suite.
INSTANTIATE_TEST_SUITE_P(Files, GoldenDocument,
                         ::testing::Values(GoldenCase{"skin", "golden_skin.sk", "Skin", SkinFile},
                                           GoldenCase{"project", "golden_project.vtp",
                                                      "VirtualTour", FullProject}),
                         [](const auto& info) { return std::string(info.param.name); });

// Loads the golden file itself and not a saved copy, so it can fail independently of the writer.
// The expected values are those given in FullProject() and its helpers, which have to be changed
// together with this test.
TEST(GoldenProject, ReadsBackWhatWasBuilt) {
    CVirtualTourDoc doc;
    const CVirtualTourType root(doc.Load(FixturePath("golden_project.vtp")));
    const CSceneType pier = root.GetSceneSet().GetSceneAt(0);
    EXPECT_EQ(Text(pier.GetMaxTilt()), "38.3");
    EXPECT_FLOAT_EQ(pier.GetInitialTilt().GetValue(), -12.5f);
    const CSceneHotspotType hotspots = pier.GetSceneHotspot();
    // Fatal on purpose in this place: the lines below index elements 0 and 3.
    ASSERT_EQ(hotspots.GetSceneHotspotElementCount(), 4);
    EXPECT_EQ(Text(hotspots.GetSceneHotspotElementAt(0).GetTourHotspot().GetHotspot()),
              "120,45;22 x 22;255,0,0;;;_defaultvalue_;tour;255,255,225;true");
    EXPECT_EQ(hotspots.GetSceneHotspotElementAt(3).GetUrlHotspot().GetHref().GetValue(),
              "http://example.org/?a=1&b=2");
    EXPECT_EQ(root.GetSceneSet().GetSceneAt(1).GetSceneHotspot().GetSceneHotspotElementCount(), 0);
    const CPathType path = root.GetTourPathSet().GetPath();
    EXPECT_EQ(path.GetFrameSetCount(), 2);
    // EXPECT_FLOAT_EQ allows four representable steps, about 0.5 at this size, so the unrounded
    // 1234567 would not pass.
    EXPECT_FLOAT_EQ(path.GetFrameSetAt(1).GetPan().GetValue(), 1234570.0f);
    EXPECT_EQ(root.GetLinkMap().GetLinkMapNode().GetPosition().GetY().GetValue(), 140);
    const CMapHotspotElementType compass = root.GetMap().GetMapHotspot().GetMapHotspotElementAt(1);
    EXPECT_EQ(compass.GetCompassHotspotCount(), 1);
    EXPECT_EQ(compass.GetCompassHotspot().GetInitialAngle().GetValue(), -45);
    const CPublishOptionType publish = root.GetPublishOption();
    EXPECT_EQ(Text(publish.GetAppletOption().GetTitleDragColor()), "1,2,3");
    EXPECT_EQ(publish.GetFtp().GetPassword().GetValue(), "enc1:BBBB");
    EXPECT_FALSE(publish.GetFtp().GetUseProxy().GetValue());
    EXPECT_EQ(publish.GetLocal().GetOutputPath().GetValue(), "output\\tour.html");
}

}  // namespace
}  // namespace doctest
