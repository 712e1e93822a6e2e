#pragma once
// Command ids of the menus, the toolbar and the toolboxes. The language library's menu and
// toolbar (res::kMainFrameTemplate) and the page templates carry them; the program relies only
// on these numbers. Commands from 0x7FFF on reach the toolkit shifted (bvwx::ToWxId).

namespace cmd {

// Skin design surface tools.
constexpr int kSkinSelection = 32771;
constexpr int kSkinNothing = 32772;  // always disabled
constexpr int kSkinViewer = 32773;
constexpr int kSkinMap = 32774;
constexpr int kSkinImage = 32775;
constexpr int kSkinListbox = 32776;
constexpr int kSkinCombobox = 32777;
constexpr int kSkinUnbound = 32778;  // no handler: shown disabled
constexpr int kSkinThumbnails = 32779;
constexpr int kSkinAgentInfo = 32780;
constexpr int kSkinTextLink = 32781;
constexpr int kSkinSceneDescription = 32782;
constexpr int kSkinStatusBar = 32783;
constexpr int kSkinLabel = 32809;

// Skin button toolbox: one command per button kind (there is none for kind 16).
constexpr int kSkinButtonKind1 = 32792;
constexpr int kSkinButtonKind2 = 32793;
constexpr int kSkinButtonKind3 = 32794;
constexpr int kSkinButtonKind4 = 32795;
constexpr int kSkinButtonKind5 = 32796;
constexpr int kSkinButtonKind6 = 32797;
constexpr int kSkinButtonKind7 = 32921;
constexpr int kSkinButtonKind8 = 32920;
constexpr int kSkinButtonKind9 = 32800;
constexpr int kSkinButtonKind10 = 32801;
constexpr int kSkinButtonKind11 = 32802;
constexpr int kSkinButtonKind12 = 32803;
constexpr int kSkinButtonKind13 = 32804;
constexpr int kSkinButtonKind14 = 32805;
constexpr int kSkinButtonKind15 = 32806;
constexpr int kSkinButtonKind17 = 32808;
constexpr int kSkinButtonKind18 = 32856;
constexpr int kSkinButtonKind19 = 32922;
constexpr int kSkinButtonKind20 = 32799;
constexpr int kSkinButtonKind21 = 32798;

// The canvas window's context menus; the window hands them to its drawing editor.
constexpr int kCanvasBringToFront = 32784;
constexpr int kCanvasSendToBack = 32785;
constexpr int kCanvasLock = 32786;
constexpr int kCanvasCopy = 32787;
constexpr int kCanvasPaste = 32788;
constexpr int kCanvasNewItem = 32857;
constexpr int kCanvasDeleteItem = 32858;
constexpr int kCanvasCut = 32859;

// The properties window takes this command and does nothing with it: it never reaches the frame.
constexpr int kPropertyWndIgnored = 32835;

// Map page.
constexpr int kMapOpenImage = 32862;
constexpr int kMapRemove = 32863;
constexpr int kMapFitToWindow = 32864;
constexpr int kMapActualSize = 32865;
constexpr int kMapSelection = 32866;
constexpr int kMapImageHotspot = 32867;
constexpr int kMapUrlHotspot = 32868;
constexpr int kMapSoundHotspot = 32869;
constexpr int kMapTourHotspot = 32870;
constexpr int kMapCompass = 32889;

// Scene hotspot page.
constexpr int kHotspotFitToWindow = 32871;
constexpr int kHotspotActualSize = 32872;
constexpr int kHotspotSelection = 32873;
constexpr int kHotspotImage = 32874;
constexpr int kHotspotUrl = 32875;
constexpr int kHotspotSound = 32876;
constexpr int kHotspotTour = 32877;

// Pages.
constexpr int kShowSkinPage = 32820;
constexpr int kShowScenePage = 32884;
constexpr int kShowSceneSettingsPage = 32821;
constexpr int kShowHotspotPage = 32823;
constexpr int kShowPathPage = 32822;
constexpr int kShowMapPage = 32824;
constexpr int kShowPublishPage = 32817;
constexpr int kPreview = 32816;

// Project, skin files and help.
constexpr int kNewProject = 32810;
constexpr int kOpenProject = 32811;
constexpr int kSaveProject = 32812;
constexpr int kSaveProjectAs = 32813;
constexpr int kExit = 32818;
constexpr int kOpenSkin = 32814;
constexpr int kSaveSkin = 32815;
constexpr int kHelp = 32883;
constexpr int kHomePage = 32826;
constexpr int kAbout = 32830;
constexpr int kDoNothing = 32892;  // also the Language menu's placeholder item

// The range every command above lies in.
constexpr int kFirstCommand = 32771;
constexpr int kLastCommand = 32922;

// The Language menu's items: kLanguageFirst + the language's row in the language table, which
// language.ini stores, so the numbers never change. The menu resource carries one placeholder
// item in the Language popup, removed once the popup is filled.
constexpr int kLanguageFirst = 2048;
constexpr int kLanguageLast = 3048;
constexpr int kLanguagePlaceholder = kDoNothing;

// The scene list page's add menu (menu 162): add scenes of the kinds 0 to 4.
constexpr int kAddSphereScenes = 32832;
constexpr int kAddCylinderScenes = 32831;
constexpr int kAddFlatScenes = 32833;
constexpr int kAddCylinder2Scenes = 32898;
constexpr int kAddSphere2Scenes = 32899;

// The tour-path page's scale menu (menu 390): column width and row height 10 x 20, 20 x 40,
// 40 x 40, and 40 x 40 with thumbnails.
constexpr int kPathScaleSmall = 32885;
constexpr int kPathScaleMedium = 32886;
constexpr int kPathScaleLarge = 32887;
constexpr int kPathScaleThumbnails = 32888;

}  // namespace cmd
