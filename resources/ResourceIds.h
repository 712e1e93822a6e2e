#pragma once
// Numeric ids of the language library's resources that the program names, each named once.
// The library's sources in language/<Name>/ use the same numbers (strings/*.txt, xrc/<id>.xrc,
// bitmap/<id>.png, icon/<id>.png, gif/<id>.gif, cursor/<id>.png, bin/<TYPE>/<id>). Command ids
// are in resources/CommandIds.h.
//
// The build reads this file (language/make_bundle.py --ids) and fails, naming the id, when the
// English library lacks a resource named here. It tells an id's kind by its name:
//   kStr...        a string of the string table
//   k...Template   an XRC template (panel, dialog, or the frame's menu bar and toolbar)
//   k...Bitmap     bitmap/<id>.png or .bmp       k...Icon    icon/<id>.png
//   k...Gif        gif/<id>.gif                  k...Cursor  cursor/<id>.png
//   a text k...Bitmap or k...Gif = "NAME": bitmap/NAME.png or .bmp, gif/NAME.gif
//   k...Xml        bin/XML/<id>
//   an int         a control of the template declared last above it
// A name of no kind fails the build, so nothing here goes unchecked. One entry per line,
// `constexpr unsigned kName = number;`, or `= kOtherName;` for a second role of one resource.

namespace res {

// Templates, each followed by the controls of it that the program looks up.

// The main frame's menu bar and page toolbar.
constexpr unsigned kMainFrameTemplate = 128;

// The page host; the pages are laid over its placeholder.
constexpr unsigned kPageHostTemplate = 130;
constexpr int kPageHostPlaceholder = 1001;

// The editor pages, each with its banner heading.
constexpr unsigned kSkinPageTemplate = 132;
constexpr int kSkinPageBanner = 1226;
constexpr int kSkinPageCanvasPlaceholder = 1007;  // the skin canvas dialog takes its rectangle
constexpr int kSkinPagePropertiesPlaceholder = 1017;
// The skin page's heading over the canvas, its tool strip with the two header buttons that
// switch the controls toolbar and the buttons toolbox, and the splitter's placeholder.
constexpr int kSkinPageCanvasBanner = 1238;
constexpr int kSkinPageToolStrip = 1006;
constexpr int kSkinPageButtonsHeader = 1018;
constexpr int kSkinPageControlsHeader = 1019;
constexpr int kSkinPageSplitter = 1143;
constexpr unsigned kSkinToolbarTemplate = 133;
constexpr unsigned kSkinToolbarEntriesTemplate = 145;
constexpr unsigned kSkinToolbarBitmap = 226;
constexpr unsigned kSkinToolboxTemplate = 186;
constexpr unsigned kSkinToolboxEntriesTemplate = 184;
constexpr unsigned kSkinToolboxBitmap = 227;
// The skin canvas's context menus: with a selection, and over the window alone.
constexpr unsigned kSkinSelectionMenuTemplate = 139;
constexpr unsigned kSkinWindowMenuTemplate = 169;
constexpr unsigned kSceneSettingsPageTemplate = 157;
constexpr int kSceneSettingsPageBanner = 1226;
constexpr int kSceneSettingsViewerArea = 263;  // the scene viewer takes its place
// The scene settings page's controls: the scene's fields, the two file buttons and the three
// view-limit groups (a caption, then per row a caption, the value, the slider and its two ends).
constexpr int kSceneSettingsName = 1058;
constexpr int kSceneSettingsSound = 1035;
constexpr int kSceneSettingsChooseSound = 1059;
constexpr int kSceneSettingsDescription = 1039;
constexpr int kSceneSettingsChooseText = 1060;
constexpr int kSceneSettingsLoadingMode = 1037;
constexpr int kSceneSettingsViewerOption = 1248;
constexpr int kSceneSettingsSpeed = 1193;
constexpr int kSceneSettingsPanCaption = 1092;
constexpr int kSceneSettingsMinPanCaption = 1095;
constexpr int kSceneSettingsMinPanValue = 1068;
constexpr int kSceneSettingsMinPanSlider = 1043;
constexpr int kSceneSettingsMinPanLeftEnd = 1062;
constexpr int kSceneSettingsMinPanRightEnd = 1061;
constexpr int kSceneSettingsInitialPanCaption = 1096;
constexpr int kSceneSettingsInitialPanValue = 1041;
constexpr int kSceneSettingsInitialPanSlider = 1044;
constexpr int kSceneSettingsInitialPanLeftEnd = 1066;
constexpr int kSceneSettingsInitialPanRightEnd = 1064;
constexpr int kSceneSettingsMaxPanCaption = 1097;
constexpr int kSceneSettingsMaxPanValue = 1042;
constexpr int kSceneSettingsMaxPanSlider = 1045;
constexpr int kSceneSettingsMaxPanLeftEnd = 1063;
constexpr int kSceneSettingsMaxPanRightEnd = 1065;
constexpr int kSceneSettingsTiltCaption = 1093;
constexpr int kSceneSettingsMinTiltCaption = 1098;
constexpr int kSceneSettingsMinTiltValue = 1046;
constexpr int kSceneSettingsMinTiltSlider = 1049;
constexpr int kSceneSettingsMinTiltLeftEnd = 1069;
constexpr int kSceneSettingsMinTiltRightEnd = 1080;
constexpr int kSceneSettingsInitialTiltCaption = 1099;
constexpr int kSceneSettingsInitialTiltValue = 1047;
constexpr int kSceneSettingsInitialTiltSlider = 1050;
constexpr int kSceneSettingsInitialTiltLeftEnd = 1070;
constexpr int kSceneSettingsInitialTiltRightEnd = 1071;
constexpr int kSceneSettingsMaxTiltCaption = 1100;
constexpr int kSceneSettingsMaxTiltValue = 1048;
constexpr int kSceneSettingsMaxTiltSlider = 1051;
constexpr int kSceneSettingsMaxTiltLeftEnd = 1072;
constexpr int kSceneSettingsMaxTiltRightEnd = 1073;
constexpr int kSceneSettingsFovCaption = 1094;
constexpr int kSceneSettingsMinFovCaption = 1101;
constexpr int kSceneSettingsMinFovValue = 1052;
constexpr int kSceneSettingsMinFovSlider = 1055;
constexpr int kSceneSettingsMinFovLeftEnd = 1074;
constexpr int kSceneSettingsMinFovRightEnd = 1075;
constexpr int kSceneSettingsInitialFovCaption = 1102;
constexpr int kSceneSettingsInitialFovValue = 1053;
constexpr int kSceneSettingsInitialFovSlider = 1056;
constexpr int kSceneSettingsInitialFovLeftEnd = 1076;
constexpr int kSceneSettingsInitialFovRightEnd = 1077;
constexpr int kSceneSettingsMaxFovCaption = 1103;
constexpr int kSceneSettingsMaxFovValue = 1054;
constexpr int kSceneSettingsMaxFovSlider = 1057;
constexpr int kSceneSettingsMaxFovLeftEnd = 1078;
constexpr int kSceneSettingsMaxFovRightEnd = 1079;
constexpr unsigned kPathPageTemplate = 170;
constexpr int kPathPageBanner = 1226;
constexpr int kPathPageViewerArea = 1236;  // the path viewer takes its rectangle
constexpr unsigned kMapPageTemplate = 194;
constexpr int kMapPageBanner = 1226;
constexpr int kMapPageCanvasPlaceholder = 1165;  // the canvas dialog takes its rectangle
constexpr int kMapPagePropertiesPlaceholder = 1017;
constexpr int kMapPageToolboxPlaceholder = 1169;  // the toolbox takes its rectangle
constexpr unsigned kHotspotPageTemplate = 200;
constexpr int kHotspotPageBanner = 1226;
constexpr int kHotspotPageLinkMapPlaceholder = 1174;  // the link map takes its rectangle
// The scene hotspot page's canvas, properties window and toolbar.
constexpr int kHotspotPageCanvasPlaceholder = 1173;  // the canvas dialog takes its rectangle
constexpr int kHotspotPagePropertiesPlaceholder = 1017;
constexpr int kHotspotPageToolbarPlaceholder = 1169;  // the toolbar takes its rectangle
constexpr unsigned kHotspotToolbarTemplate = 204;
constexpr unsigned kHotspotToolbarBitmap = 230;
constexpr unsigned kHotspotToolbarHotBitmap = 229;
constexpr unsigned kHotspotToolbarDisabledBitmap = 228;
constexpr unsigned kPublishPageTemplate = 206;
constexpr int kPublishPageBanner = 1226;
// The publish page's controls.
constexpr int kPublishPageLowerBanner = 1227;
constexpr int kPublishOutputLocal = 1184;
constexpr int kPublishOutputEmail = 1182;
constexpr int kPublishOutputFtp = 1183;
constexpr int kPublishOutputPath = 1197;
constexpr int kPublishBrowse = 1195;
constexpr int kPublishAutorun = 1181;
constexpr int kPublishOpenDir = 1185;
constexpr int kPublishFtpSettings = 1200;
constexpr int kPublishFtpAddress = 1199;
constexpr int kPublishCompressed = 1196;
constexpr int kPublishCompressionOptions = 1198;
constexpr int kPublishEncrypt = 1186;
constexpr int kPublishCustomApplet = 1203;
constexpr int kPublishPopupWindow = 1019;
constexpr int kPublishButton = 1233;
constexpr int kPublishTree = 1239;
// The decorations beside the headings that stretch with the upper banner.
constexpr int kPublishUpperLine = 1240;
constexpr int kPublishUpperHeading = 1241;
constexpr int kPublishLowerLine = 1242;
constexpr int kPublishLowerHeading = 1243;
constexpr unsigned kHtmlPageTemplate = 208;
constexpr int kHtmlPageBanner = 1226;
constexpr int kHtmlPageBrowserPlaceholder = 1176;  // the browser takes its rectangle
constexpr unsigned kScenePageTemplate = 290;
constexpr int kScenePageBanner = 1226;

constexpr unsigned kAboutTemplate = 222;

// The publish progress dialog: the animation pane over 1235, the percent, the step, the bar
// and the cancel button.
constexpr unsigned kPublishProgressTemplate = 212;
constexpr int kPublishProgressAnimation = 1235;
constexpr int kPublishProgressPercent = 1245;
constexpr int kPublishProgressStep = 1021;
constexpr int kPublishProgressBar = 1194;
constexpr int kPublishProgressCancel = 1018;
// The map page's toolbox with its toolbar and button strips, and the map items' context menu.
constexpr unsigned kMapToolboxTemplate = 198;
constexpr unsigned kMapToolbarTemplate = 196;
constexpr unsigned kMapToolboxBitmap = 215;
constexpr unsigned kMapToolboxHotBitmap = 216;
constexpr unsigned kMapToolboxDisabledBitmap = 214;
constexpr unsigned kMapItemMenuTemplate = 386;
// The scene hotspot page's link map: its canvas window is made over the placeholder.
constexpr unsigned kLinkMapTemplate = 207;
constexpr int kLinkMapCanvasPlaceholder = 1175;
// The direction dialog of the compass's view editor.
constexpr unsigned kDirectionDialogTemplate = 103;

// The properties window with its controls, and the scrolling panel that holds the grid.
constexpr unsigned kPropertyWndTemplate = 1136;
constexpr int kPropertyWndHeading = 1226;
constexpr int kPropertyWndObjectList = 1138;
constexpr int kPropertyWndCategorizedButton = 1018;
constexpr int kPropertyWndAlphabeticalButton = 1019;
constexpr int kPropertyWndPanelPlaceholder = 1141;
constexpr int kPropertyWndDescription = 1142;
constexpr int kPropertyWndSplitterPlaceholder = 1143;
constexpr unsigned kPropertyPanelTemplate = 1135;

// The pannable picture of the compression preview.
constexpr unsigned kImagePreviewPaneTemplate = 213;

// The skin's design surface: the skin window's canvas window starts at the placeholder.
constexpr unsigned kSkinCanvasTemplate = 140;
constexpr int kSkinCanvasPlaceholder = 1011;
// The zoomable canvas dialog of pictures with figures: the canvas window starts on the
// placeholder.
constexpr unsigned kCanvasDialogTemplate = 201;
constexpr int kCanvasDialogPlaceholder = 1172;

// The project start dialog with its two pages, the picture pane, and the preview area that the
// file dialogs with a picture preview add (its check box and the pane's placeholder).
constexpr unsigned kStartDialogTemplate = 164;
constexpr int kStartTabs = 1081;
constexpr int kStartExitButton = 1018;
constexpr unsigned kSkinListPageTemplate = 165;
constexpr int kSkinList = 1086;
constexpr int kSkinListPreviewPlaceholder = 1087;
constexpr int kSkinListBrowse = 1089;
constexpr int kNewProjectPath = 1090;
constexpr unsigned kProjectListPageTemplate = 166;
constexpr int kProjectList = 1082;
constexpr int kOpenProjectPath = 1083;
constexpr int kProjectListBrowse = 1091;
constexpr unsigned kPicturePaneTemplate = 177;
constexpr unsigned kPreviewAreaTemplate = 65;
constexpr int kPreviewCheck = 32831;
constexpr int kPreviewPlaceholder = 32832;

// The property grid's value editors. The action editor: the action radio buttons, the scene
// list with its caption, the preview check box, the picture pane's and the web panel's
// placeholders; its web panel: the frame radio buttons (the four target kinds) and the address.
constexpr unsigned kActionEditorTemplate = 172;
constexpr int kActionPanoramaRadio = 1135;
constexpr int kActionFlatSceneRadio = 1136;
constexpr int kActionWebPageRadio = 1137;
constexpr int kActionSceneList = 1138;
constexpr int kActionPreviewCheck = 1141;
constexpr int kActionSceneCaption = 1142;
constexpr int kActionPicturePlaceholder = 1034;
constexpr int kActionWebPanelPlaceholder = 1147;
constexpr unsigned kActionWebPanelTemplate = 175;
constexpr int kActionTargetFirstRadio = 1143;  // 1143 to 1146
constexpr int kActionHref = 1148;
// The scene picker: the scene list, the preview check box, the picture pane's placeholder.
constexpr unsigned kScenePickerTemplate = 180;
constexpr int kScenePickerList = 1138;
constexpr int kScenePickerPreviewCheck = 1141;
constexpr int kScenePickerPicturePlaceholder = 1034;
// The loading-screen editor: the canvas area and the embedded properties window's placeholder.
constexpr unsigned kLoadingScreenTemplate = 174;
constexpr int kLoadingScreenCanvasPlaceholder = 1139;
constexpr int kLoadingScreenPropertiesPlaceholder = 1140;
// The compass's view editor: the placeholders of its viewer and of the direction dialog.
constexpr unsigned kViewEditorTemplate = 395;
constexpr int kViewEditorViewerPlaceholder = 1249;
constexpr int kViewEditorDirectionPlaceholder = 1250;

// Bitmaps and icons.
constexpr unsigned kSplashBitmap = 221;  // also the About box's picture
constexpr unsigned kToolbarBitmap = 242;
constexpr unsigned kToolbarDisabledBitmap = 243;
constexpr unsigned kToolbarHotBitmap = 244;
constexpr unsigned kNavigationStripBitmap = 331;
constexpr unsigned kSmallIcon = 224;
constexpr unsigned kLargeIcon = 225;

// The properties window's view buttons, by name: up, down, focused, disabled.
constexpr const char* kSortCategorizedUpBitmap = "SORTCU";
constexpr const char* kSortCategorizedDownBitmap = "SORTCD";
constexpr const char* kSortCategorizedFocusBitmap = "SORTCF";
constexpr const char* kSortCategorizedDisabledBitmap = "SORTCX";
constexpr const char* kSortAlphabeticalUpBitmap = "SORTAU";
constexpr const char* kSortAlphabeticalDownBitmap = "SORTAD";
constexpr const char* kSortAlphabeticalFocusBitmap = "SORTAF";
constexpr const char* kSortAlphabeticalDisabledBitmap = "SORTAX";

// Built-in pictures, drawn where an element has no picture of its own.
constexpr unsigned kComboDropDownGif = 154;
constexpr unsigned kPropertyEditorButtonGif = 156;
constexpr unsigned kDefaultPathMarkGif = 193;
constexpr unsigned kDefaultPathMarkSelectedGif = 289;
constexpr unsigned kPlaceholderThumbnailGif = 241;
constexpr unsigned kScrollUpGif = 284;
constexpr unsigned kScrollLeftGif = 285;
constexpr unsigned kScrollRightGif = 286;
constexpr unsigned kScrollDownGif = 287;
constexpr unsigned kPopupCloseGif = 330;
constexpr unsigned kLoadingWaitGif = 336;
constexpr unsigned kCompassGif = 385;
constexpr unsigned kSlideshowMarkGif = 391;
constexpr unsigned kSlideshowMarkSelectedGif = 392;
// The publish progress animation's frames, in the order they are shown.
constexpr unsigned kPublishFrame1Gif = 354;
constexpr unsigned kPublishFrame2Gif = 347;
constexpr unsigned kPublishFrame3Gif = 348;
constexpr unsigned kPublishFrame4Gif = 349;
constexpr unsigned kPublishFrame5Gif = 350;
constexpr unsigned kPublishFrame6Gif = 351;
constexpr unsigned kPublishFrame7Gif = 352;
constexpr unsigned kPublishFrame8Gif = 353;
constexpr unsigned kPublishFrame9Gif = 346;

// The new-project template document, a binary resource of type "XML".
constexpr unsigned kNewProjectXml = 388;
constexpr const char* kNewProjectXmlType = "XML";

// Strings.
// The properties window's view button tips.
constexpr unsigned kStrAlphabeticalTip = 62703;
constexpr unsigned kStrCategorizedTip = 62704;
// The property grid's file rows: filter texts, titles, and the box for a file that is no picture.
constexpr unsigned kStrPictureFilesFilter = 62572;
constexpr unsigned kStrPictureFileTitle = 62625;
constexpr unsigned kStrSoundFilesFilter = 62574;
constexpr unsigned kStrSoundFileTitle = 62575;
// The scene settings page: the description's text file dialog (title, filter text) and the tips
// of its two file buttons.
constexpr unsigned kStrTextFileTitle = 62620;
constexpr unsigned kStrTextFilesFilter = 62621;
constexpr unsigned kStrChooseSoundTip = 62783;
constexpr unsigned kStrChooseTextTip = 62784;
constexpr unsigned kStrBadPictureCaption = 62667;
constexpr unsigned kStrBadPictureText = 62668;

// The property grid's value editors: the web page rows' dialog (filter text, title) and the
// action editor's scene list captions (panoramas, flat pictures).
constexpr unsigned kStrWebPageFileTitle = 62622;
constexpr unsigned kStrWebPageFilesFilter = 62623;
constexpr unsigned kStrActionPanoramaCaption = 62790;
constexpr unsigned kStrActionFlatSceneCaption = 62791;

constexpr unsigned kStrPlacementDescription = 62233;
constexpr unsigned kStrWindowSizeDescription = 62234;
constexpr unsigned kStrWidthDescription = 62235;
constexpr unsigned kStrHeightDescription = 62236;
constexpr unsigned kStrGeneralDescription = 62237;
constexpr unsigned kStrPictureSizeDescription = 62547;
constexpr unsigned kStrBackgroundName = 62705;
constexpr unsigned kStrPlacementGroup = 62252;
constexpr unsigned kStrSizeGroup = 62253;
constexpr unsigned kStrWidthLabel = 62254;
constexpr unsigned kStrHeightLabel = 62255;
constexpr unsigned kStrGeneralGroup = 62256;
constexpr unsigned kStrLoadingScreenGroup = 62270;
constexpr unsigned kStrLoadingScreenDescription = 62272;
constexpr unsigned kStrLeftDescription = 62274;
constexpr unsigned kStrTopDescription = 62275;
constexpr unsigned kStrPositionGroup = 62279;
constexpr unsigned kStrXLabel = 62280;
constexpr unsigned kStrYLabel = 62281;
constexpr unsigned kStrYes = 62361;
constexpr unsigned kStrNo = 62362;
constexpr unsigned kStrAlignLeft = 62399;
constexpr unsigned kStrAlignCenter = 62400;
constexpr unsigned kStrAlignRight = 62401;
// Image control, listbox, combobox, pop-up window preview and progress-bar rectangle.
constexpr unsigned kStrImagePositionDescription = 62290;
constexpr unsigned kStrImageSizeDescription = 62291;
constexpr unsigned kStrSizeModeDescription = 62292;
constexpr unsigned kStrImageFileDescription = 62293;
constexpr unsigned kStrImageActionDescription = 62294;
constexpr unsigned kStrSizeModeLabel = 62295;
constexpr unsigned kStrImageFileLabel = 62296;
constexpr unsigned kStrImageActionLabel = 62297;
constexpr unsigned kStrSizeModePicture = 62298;   // SizeMode 1
constexpr unsigned kStrSizeModeStretch = 62299;   // SizeMode 2
constexpr unsigned kStrSizeModeClip = 62671;      // SizeMode 0
constexpr unsigned kStrImageControlName = 62557;  // followed directly by the number
constexpr unsigned kStrListboxPositionDescription = 62300;
constexpr unsigned kStrListboxSizeDescription = 62301;
constexpr unsigned kStrListboxBackColorDescription = 62302;
constexpr unsigned kStrListboxFontDescription = 62303;
constexpr unsigned kStrListboxTextColorDescription = 62304;
constexpr unsigned kStrListboxMOColorDescription = 62305;
constexpr unsigned kStrListboxMDColorDescription = 62306;
constexpr unsigned kStrListboxBorderColorDescription = 62307;
constexpr unsigned kStrListboxBackColorLabel = 62308;
constexpr unsigned kStrListboxFontLabel = 62309;
constexpr unsigned kStrListboxTextColorLabel = 62310;
constexpr unsigned kStrListboxMOColorLabel = 62311;
constexpr unsigned kStrListboxMDColorLabel = 62312;
constexpr unsigned kStrListboxBorderColorLabel = 62313;
constexpr unsigned kStrListboxName = 62559;
constexpr unsigned kStrComboboxPositionDescription = 62314;
constexpr unsigned kStrComboboxSizeDescription = 62315;
constexpr unsigned kStrComboboxFontDescription = 62316;
constexpr unsigned kStrComboboxTextColorDescription = 62317;
constexpr unsigned kStrComboboxMOColorDescription = 62318;
constexpr unsigned kStrComboboxMDColorDescription = 62319;
constexpr unsigned kStrComboButtonColorDescription = 62321;
constexpr unsigned kStrComboButtonImageDescription = 62322;
constexpr unsigned kStrComboButtonMOImageDescription = 62323;
constexpr unsigned kStrComboButtonMDImageDescription = 62324;
constexpr unsigned kStrComboboxBorderColorDescription = 62325;
constexpr unsigned kStrComboButtonDescription = 62326;
constexpr unsigned kStrComboboxFontLabel = 62327;
constexpr unsigned kStrComboboxTextColorLabel = 62328;
constexpr unsigned kStrComboboxMOColorLabel = 62329;
constexpr unsigned kStrComboboxMDColorLabel = 62330;
constexpr unsigned kStrComboButtonGroup = 62331;
constexpr unsigned kStrComboButtonColorLabel = 62332;
constexpr unsigned kStrComboButtonImageLabel = 62333;
constexpr unsigned kStrComboButtonMOImageLabel = 62334;
constexpr unsigned kStrComboButtonMDImageLabel = 62335;
constexpr unsigned kStrComboboxBorderColorLabel = 62336;
constexpr unsigned kStrComboboxName = 62555;
constexpr unsigned kStrPopupBorderColorDescription = 62530;
constexpr unsigned kStrPopupBorderDragColorDescription = 62531;
constexpr unsigned kStrPopupTitleColorDescription = 62532;
constexpr unsigned kStrPopupTitleDragColorDescription = 62533;
constexpr unsigned kStrPopupCloseImageDescription = 62534;
constexpr unsigned kStrPopupCloseMOImageDescription = 62535;
constexpr unsigned kStrPopupCloseMDImageDescription = 62536;
constexpr unsigned kStrPopupBorderColorLabel = 62537;
constexpr unsigned kStrPopupBorderDragColorLabel = 62538;
constexpr unsigned kStrPopupTitleColorLabel = 62539;
constexpr unsigned kStrPopupTitleDragColorLabel = 62540;
constexpr unsigned kStrPopupCloseImageLabel = 62541;
constexpr unsigned kStrPopupCloseMOImageLabel = 62542;
constexpr unsigned kStrPopupCloseMDImageLabel = 62543;
constexpr unsigned kStrPopupBorderGroup = 62544;
constexpr unsigned kStrPopupCloseGroup = 62545;
constexpr unsigned kStrPopupTitleGroup = 62546;
constexpr unsigned kStrPopupWindowName = 62780;
constexpr unsigned kStrProgressBarName = 62587;
constexpr unsigned kStrBarWindowGroup = 62674;
constexpr unsigned kStrBarWindowWidthLabel = 62675;
constexpr unsigned kStrBarWindowHeightLabel = 62676;
constexpr unsigned kStrBarWindowColorLabel = 62677;
constexpr unsigned kStrBarImageGroup = 62678;
constexpr unsigned kStrBarImageLabel = 62679;
constexpr unsigned kStrBarImageWidthLabel = 62680;
constexpr unsigned kStrBarImageHeightLabel = 62681;
constexpr unsigned kStrBarGroup = 62682;
constexpr unsigned kStrBarXLabel = 62683;
constexpr unsigned kStrBarYLabel = 62684;
constexpr unsigned kStrBarWidthLabel = 62685;
constexpr unsigned kStrBarHeightLabel = 62686;
constexpr unsigned kStrBarColorLabel = 62687;
constexpr unsigned kStrBarWindowWidthDescription = 62688;
constexpr unsigned kStrBarWindowHeightDescription = 62689;
constexpr unsigned kStrBarWindowColorDescription = 62690;
constexpr unsigned kStrBarImageDescription = 62691;
constexpr unsigned kStrBarImageWidthDescription = 62692;
constexpr unsigned kStrBarImageHeightDescription = 62693;
constexpr unsigned kStrBarXDescription = 62694;
constexpr unsigned kStrBarYDescription = 62695;
constexpr unsigned kStrBarWidthDescription = 62696;
constexpr unsigned kStrBarHeightDescription = 62697;
constexpr unsigned kStrBarColorDescription = 62698;
constexpr unsigned kStrSlideshowPathName = 62553;
constexpr unsigned kStrProjectFilter = 62577;
constexpr unsigned kStrSkinFilter = 62578;
constexpr unsigned kStrStartTabNewProject = 62606;
constexpr unsigned kStrStartTabOpenProject = 62607;
constexpr unsigned kStrNoSkin = 62619;
constexpr unsigned kStrSaveChangesText = 62626;
constexpr unsigned kStrSaveChangesCaption = 62627;
constexpr unsigned kStrOpenSkinTitle = 62630;
constexpr unsigned kStrSaveSkinTitle = 62631;
constexpr unsigned kStrSaveProjectTitle = 62632;
constexpr unsigned kStrOpenProjectTitle = 62633;
// The page toolbar's button texts, in the order of their buttons.
constexpr unsigned kStrToolbarSkin = 62635;
constexpr unsigned kStrToolbarScenes = 62636;
constexpr unsigned kStrToolbarSceneSettings = 62637;
constexpr unsigned kStrToolbarHotspots = 62638;
constexpr unsigned kStrToolbarTourPaths = 62639;
constexpr unsigned kStrToolbarMap = 62640;
constexpr unsigned kStrToolbarPreview = 62641;
constexpr unsigned kStrToolbarPublish = 62642;
constexpr unsigned kStrDefaultImage = 62699;
constexpr unsigned kStrExitCaption = 62700;
constexpr unsigned kStrExitText = 62701;
constexpr unsigned kStrPanLabel = 62707;
constexpr unsigned kStrTiltLabel = 62708;
constexpr unsigned kStrFovLabel = 62709;
constexpr unsigned kStrVersion = 62727;
constexpr unsigned kStrEmptyValue = 62746;
constexpr unsigned kStrRemoveMapText = 62755;
constexpr unsigned kStrRemoveMapCaption = 62756;
constexpr unsigned kStrConfigXmlError = 62763;
constexpr unsigned kStrSkinXmlError = 62764;
constexpr unsigned kStrProjectXmlError = 62765;
constexpr unsigned kStrComError = 62766;
constexpr unsigned kStrOtherError = 62767;
constexpr unsigned kStrConfigCaption = 62768;
constexpr unsigned kStrSkinCaption = 62769;
constexpr unsigned kStrProjectCaption = 62772;
constexpr unsigned kStrTitle = 62775;
constexpr unsigned kStrSplashTitle = 62776;
constexpr unsigned kStrProgramFilesCaption = 62777;
constexpr unsigned kStrProgramFilesText = 62778;
constexpr unsigned kStrNewProjectPrefix = 62779;
constexpr unsigned kStrReplaceMapText = 62806;
constexpr unsigned kStrReplaceMapCaption = 62807;
constexpr unsigned kStrOutOfMemoryCaption = 62808;
constexpr unsigned kStrOutOfMemoryText = 62809;
constexpr unsigned kStrProjectSaved = 62810;
constexpr unsigned kStrSkinSaved = 62811;
constexpr unsigned kStrOutputPathCaption = 62812;
constexpr unsigned kStrOutputPathText = 62813;
// A picture the viewer cannot show: "<before><path><after>".
constexpr unsigned kStrPictureUnreadableBefore = 62816;
constexpr unsigned kStrPictureUnreadableAfter = 62843;
constexpr unsigned kStrPictureMissingBefore = 62818;
constexpr unsigned kStrPictureMissingAfter = 62844;
constexpr unsigned kStrPictureMissingCaption = 62819;
constexpr unsigned kStrTargetFileCaption = 62817;
// The viewer could not make its frame (back buffer, capture or transition frame).
constexpr unsigned kStrViewerBufferText = 62847;
constexpr unsigned kStrViewerBufferCaption = 62848;
constexpr unsigned kStrPictureUnreadableCaption = kStrTargetFileCaption;
constexpr unsigned kStrLanguageCaption = 62864;
constexpr unsigned kStrLanguageRestartText = 62865;
constexpr unsigned kStrButtonCaption = 63876;
constexpr unsigned kStrTargetFileText = 63879;
// Notices of project and skin files, and the web site of Home Page (empty: no such command).
constexpr unsigned kStrPasswordUnrecoverable = 63910;
constexpr unsigned kStrSkinFilesMissing = 63911;
constexpr unsigned kStrSkinFilesOutside = 63912;
constexpr unsigned kStrReplaceExistingFile = 63913;
constexpr unsigned kStrSkinPreviewNotWritten = 63914;
constexpr unsigned kStrHomePageAddress = 63915;
constexpr unsigned kStrHelpNotOpened = 63990;
// Why the desktop's handler did not open the help page or the web page.
constexpr unsigned kStrHelpHandlerFailed = 63950;
constexpr unsigned kStrHelpHandlerNotStarted = 63951;
constexpr unsigned kStrHelpPageMissing = 63952;
constexpr unsigned kStrWebNoProgram = 63953;
constexpr unsigned kStrWebHandlerFailed = 63954;
constexpr unsigned kStrWebHandlerNotStarted = 63955;
constexpr unsigned kStrSettingsNotWritten = 63991;
// The tour-path page's frames and path rows: row labels, descriptions, choices and the name
// prefixes that numbers are joined to directly.
constexpr unsigned kStrPathNameDescription = 62479;
constexpr unsigned kStrPathLengthDescription = 62481;
constexpr unsigned kStrPathSoundDescription = 62482;
constexpr unsigned kStrPathAutoPlayDescription = 62483;
constexpr unsigned kStrPathNameLabel = 62484;
constexpr unsigned kStrPathLengthLabel = 62485;
constexpr unsigned kStrPathSoundLabel = 62486;
constexpr unsigned kStrPathAutoPlayLabel = 62487;
constexpr unsigned kStrFramePathLabel = 62488;
constexpr unsigned kStrFrameNameLabel = 62489;
constexpr unsigned kStrFrameSceneLabel = 62490;
constexpr unsigned kStrFrameTimeLabel = 62491;
constexpr unsigned kStrFramePanLabel = 62492;
constexpr unsigned kStrFrameTiltLabel = 62493;
constexpr unsigned kStrFrameFovLabel = 62494;
constexpr unsigned kStrFrameDirectionLabel = 62495;
// A frame of a flat scene: its view is a position and a zoom on the picture.
constexpr unsigned kStrFlatFrameXLabel = 62496;
constexpr unsigned kStrFlatFrameYLabel = 62497;
constexpr unsigned kStrFlatFrameZoomLabel = 62498;
constexpr unsigned kStrDirectionIncreasing = 62499;
constexpr unsigned kStrDirectionDecreasing = 62500;
constexpr unsigned kStrFrameNamePrefix = 62556;
constexpr unsigned kStrPathNamePrefix = 62562;
constexpr unsigned kStrFramePathDescription = 62748;
constexpr unsigned kStrFrameNameDescription = 62749;
constexpr unsigned kStrFrameSceneDescription = 62750;
constexpr unsigned kStrFrameTimeDescription = 62751;
constexpr unsigned kStrFramePanDescription = 62752;
constexpr unsigned kStrFrameTiltDescription = 62753;
constexpr unsigned kStrFrameFovDescription = 62754;
constexpr unsigned kStrPathLoopLabel = 62851;
constexpr unsigned kStrPathLoopDescription = 62852;

// Publish engine: step progress, the questions and boxes of its error codes. The boxes naming
// a file are "<before><path><after>".
constexpr unsigned kStrPublishUnreadableBefore = 62822;
constexpr unsigned kStrPublishUnreadableCaption = 62823;
constexpr unsigned kStrPublishUnreadableAfter = 62845;
constexpr unsigned kStrPublishViewerFileMissingText = 62829;
constexpr unsigned kStrPublishViewerFileMissingCaption = 62830;
constexpr unsigned kStrPublishFolderTakenText = 62831;
constexpr unsigned kStrPublishFolderTakenCaption = 62832;
constexpr unsigned kStrPublishMissingAfter = 62846;
constexpr unsigned kStrPublishMissingBefore = 62849;
constexpr unsigned kStrPublishMissingCaption = 62850;
constexpr unsigned kStrPublishInUseBefore = 62854;
constexpr unsigned kStrPublishInUseAfter = 62855;
constexpr unsigned kStrPublishInUseCaption = 62856;
constexpr unsigned kStrPublishDiskFullText = 62859;
constexpr unsigned kStrPublishDiskFullCaption = 62861;
constexpr unsigned kStrPublishCopyingViewer = 62877;
constexpr unsigned kStrPublishSceneImages = 62879;
constexpr unsigned kStrPublishSounds = 62880;
constexpr unsigned kStrPublishWriteFailedBefore = 63920;
constexpr unsigned kStrPublishWriteFailedAfter = 63921;
constexpr unsigned kStrPublishWriteFailedCaption = 63922;
// Another job is publishing into the output folder: the run ends before it writes anything.
constexpr unsigned kStrPublishFolderBusyBefore = 63923;
constexpr unsigned kStrPublishFolderBusyAfter = 63924;
constexpr unsigned kStrPublishFolderBusyCaption = 63925;
// A sound that cannot be read or converted ends the run with a box naming it (after 62849).
constexpr unsigned kStrPublishSoundUnreadableAfter = 63930;
constexpr unsigned kStrPublishSoundUnreadableCaption = 63931;
constexpr unsigned kStrPublishSkinImages = 62878;
constexpr unsigned kStrPublishPreparing = 62876;
constexpr unsigned kStrPublishConfig = 62881;
constexpr unsigned kStrPublishArchive = 62882;
constexpr unsigned kStrPublishPages = 62883;
constexpr unsigned kStrPublishFailed = 62884;

// Publish manager: the output checks' questions and the reports after the engine's run.
constexpr unsigned kStrPublishPageExistsText = 62839;
constexpr unsigned kStrPublishPageExistsCaption = 62840;
constexpr unsigned kStrPublishCreateFolderText = 62841;
constexpr unsigned kStrPublishCreateFolderCaption = 62842;
constexpr unsigned kStrPublishOpeningFolder = 62885;
constexpr unsigned kStrPublishOpeningPage = 62886;
constexpr unsigned kStrPublishDone = 62888;

// FTP publishing and the progress dialog: the upload's step, its per-file report
// "<62889><name><62890>", the boxes of a failed upload or connection, the preview's title.
constexpr unsigned kStrFtpUploading = 62887;
constexpr unsigned kStrFtpSendingBefore = 62889;
constexpr unsigned kStrFtpSendingAfter = 62890;
constexpr unsigned kStrFtpUploadFailedText = 62835;
constexpr unsigned kStrFtpUploadFailedCaption = 62836;
constexpr unsigned kStrFtpConnectFailedText = 62837;
constexpr unsigned kStrFtpConnectFailedCaption = 62838;
constexpr unsigned kStrPreviewTitle = 62853;
// The publish page: the tree's root, the bitmap buttons' tips, the page file dialog's filter
// ("<62576>(*.html)") and title (its box for a local page without a full path is 62812/62813,
// kStrOutputPath*).
constexpr unsigned kStrPublishTreeRoot = 62782;
constexpr unsigned kStrPublishTipBrowse = 62785;
constexpr unsigned kStrPublishTipFtp = 62786;
constexpr unsigned kStrPublishTipCompression = 62787;
constexpr unsigned kStrPublishTipPublish = 62788;
constexpr unsigned kStrPublishPageFilter = 62576;
constexpr unsigned kStrPublishPageDialogTitle = 62634;

// The launcher page's texts (the file names join 62869, 62870 and 62871) and the texts around
// the applet on the applet page. They are markup of our own: written as they are, but for
// characters outside ASCII.
constexpr unsigned kStrPageOpenTour = 62866;
constexpr unsigned kStrPageUseLink = 62867;
constexpr unsigned kStrPageCopyLink = 62868;
constexpr unsigned kStrPageFilesBefore = 62869;
constexpr unsigned kStrPageFilesMiddle = 62870;
constexpr unsigned kStrPageFilesAfter = 62871;
constexpr unsigned kStrPageFooter = 62872;
constexpr unsigned kStrPageHeading = 62873;
constexpr unsigned kStrAppletPageBefore = 62874;
constexpr unsigned kStrAppletPageAfter = 62875;

// The drawing editor's cursors: over a figure's body, and over its resize handles by the
// direction they resize in.
constexpr unsigned kFigureMoveCursor = 276;
constexpr unsigned kHandleNeSwCursor = 277;
constexpr unsigned kHandleWeCursor = 278;
constexpr unsigned kHandleNsCursor = 279;
constexpr unsigned kHandleNwSeCursor = 280;

// Hotspots and the compass: their property rows and display names. The names are joined
// directly to the hotspot's number; the scene and map kinds of one target share a name.
constexpr unsigned kStrHotspotPositionDescription = 62501;
constexpr unsigned kStrHotspotSizeDescription = 62502;
constexpr unsigned kStrHotspotColorLabel = 62503;
constexpr unsigned kStrHotspotImageLabel = 62504;
constexpr unsigned kStrHotspotMOImageLabel = 62505;
constexpr unsigned kStrHotspotMDImageLabel = 62506;
constexpr unsigned kStrHotspotHintLabel = 62507;
constexpr unsigned kStrHotspotHintColorLabel = 62508;
constexpr unsigned kStrHotspotVisibleLabel = 62509;
constexpr unsigned kStrHotspotColorDescription = 62510;
constexpr unsigned kStrHotspotImageDescription = 62511;
constexpr unsigned kStrHotspotMOImageDescription = 62512;
constexpr unsigned kStrHotspotMDImageDescription = 62513;
constexpr unsigned kStrHotspotHintDescription = 62514;
constexpr unsigned kStrHotspotHintColorDescription = 62515;
constexpr unsigned kStrHotspotVisibleDescription = 62706;
constexpr unsigned kStrHotspotSceneDescription = 62518;
constexpr unsigned kStrHotspotSceneLabel = 62520;
constexpr unsigned kStrHotspotSoundDescription = 62522;
constexpr unsigned kStrHotspotSoundLabel = 62523;
constexpr unsigned kStrHotspotAddressDescription = 62524;
constexpr unsigned kStrHotspotFrameDescription = 62525;
constexpr unsigned kStrHotspotAddressLabel = 62526;
constexpr unsigned kStrHotspotFrameLabel = 62527;
constexpr unsigned kStrHotspotTourDescription = 62528;
constexpr unsigned kStrHotspotTourLabel = 62529;
constexpr unsigned kStrImageHotspotName = 62561;
constexpr unsigned kStrSoundHotspotName = 62564;
constexpr unsigned kStrTourHotspotName = 62569;
constexpr unsigned kStrUrlHotspotName = 62570;
constexpr unsigned kStrCompassPositionGroup = 62793;
constexpr unsigned kStrCompassBorderColorLabel = 62794;
constexpr unsigned kStrCompassBrightnessLabel = 62795;
constexpr unsigned kStrCompassImageLabel = 62796;
constexpr unsigned kStrCompassPanoramaLabel = 62797;
constexpr unsigned kStrCompassAngleLabel = 62798;
constexpr unsigned kStrCompassPositionDescription = 62799;
constexpr unsigned kStrCompassBorderColorDescription = 62800;
constexpr unsigned kStrCompassBrightnessDescription = 62801;
constexpr unsigned kStrCompassImageDescription = 62802;
constexpr unsigned kStrCompassPanoramaDescription = 62803;
constexpr unsigned kStrCompassAngleDescription = 62804;
constexpr unsigned kStrCompassName = 62805;
// Skin buttons, labels, thumbnails, text links, scene description and status bar.
// The third group of their property trees shares the window's loading-screen group.
constexpr unsigned kStrBehaviorGroup = kStrLoadingScreenGroup;
constexpr unsigned kStrBehaviorDescription = kStrLoadingScreenDescription;
// Buttons.
constexpr unsigned kStrButtonPositionDescription = 62427;
constexpr unsigned kStrButtonSizeDescription = 62428;
constexpr unsigned kStrButtonCaptionLabel = 62440;
constexpr unsigned kStrButtonCaptionDescription = 62429;
constexpr unsigned kStrButtonAlignLabel = 62441;
constexpr unsigned kStrButtonAlignDescription = 62430;
constexpr unsigned kStrButtonFontLabel = 62442;
constexpr unsigned kStrButtonFontDescription = 62431;
constexpr unsigned kStrButtonColorLabel = 62443;
constexpr unsigned kStrButtonColorDescription = 62432;
constexpr unsigned kStrButtonHintLabel = 62444;
constexpr unsigned kStrButtonHintDescription = 62433;
constexpr unsigned kStrButtonHintColorLabel = 62445;
constexpr unsigned kStrButtonHintColorDescription = 62434;
constexpr unsigned kStrButtonImageLabel = 62446;
constexpr unsigned kStrButtonImageDescription = 62435;
constexpr unsigned kStrButtonMOImageLabel = 62447;
constexpr unsigned kStrButtonMOImageDescription = 62436;
constexpr unsigned kStrButtonMDImageLabel = 62448;
constexpr unsigned kStrButtonMDImageDescription = 62437;
constexpr unsigned kStrButtonEffectLabel = 62449;
constexpr unsigned kStrButtonEffectDescription = 62438;
constexpr unsigned kStrButtonKindLabel = 62450;
constexpr unsigned kStrButtonKindDescription = 62439;
constexpr unsigned kStrButtonSpeedLabel = 63868;
constexpr unsigned kStrButtonSpeedDescription = 63869;
constexpr unsigned kStrButtonHelpFileLabel = 62456;
constexpr unsigned kStrButtonHelpFileDescription = 62451;
constexpr unsigned kStrButtonHrefLabel = 62457;
constexpr unsigned kStrButtonHrefDescription = 62452;
constexpr unsigned kStrButtonTargetLabel = 62458;
constexpr unsigned kStrButtonTargetDescription = 62453;
constexpr unsigned kStrButtonTourPathLabel = 62459;
constexpr unsigned kStrButtonTourPathDescription = 62454;
constexpr unsigned kStrButtonSceneLinkLabel = 62460;
constexpr unsigned kStrButtonSceneLinkDescription = 62455;
constexpr unsigned kStrButtonSelectedGroup = 63874;
constexpr unsigned kStrButtonNormalGroup = 63875;
constexpr unsigned kStrButtonNameSuffix = 62478;
// Button kind names, joined directly to the button's number.
constexpr unsigned kStrButtonKindPanLeft = 62461;
constexpr unsigned kStrButtonKindPanRight = 62462;
constexpr unsigned kStrButtonKindTiltUp = 62463;
constexpr unsigned kStrButtonKindTiltDown = 62464;
constexpr unsigned kStrButtonKindZoomIn = 62465;
constexpr unsigned kStrButtonKindZoomOut = 62466;
constexpr unsigned kStrButtonKindNextScene = 63873;
constexpr unsigned kStrButtonKindPreviousScene = 63872;
constexpr unsigned kStrButtonKindReset = 62469;
constexpr unsigned kStrButtonKindPlain = 62470;
constexpr unsigned kStrButtonKindStop = 62471;
constexpr unsigned kStrButtonKindClose = 62472;
constexpr unsigned kStrButtonKindMute = 62473;
constexpr unsigned kStrButtonKindHelp = 62474;
constexpr unsigned kStrButtonKindWebLink = 62475;
constexpr unsigned kStrButtonKindTourPath = 62476;
constexpr unsigned kStrButtonKindSceneLink = 62745;
constexpr unsigned kStrButtonKindPlayTour = 63870;
constexpr unsigned kStrButtonKindStopTour = 63871;
constexpr unsigned kStrButtonKindBackward = 62468;
constexpr unsigned kStrButtonKindForward = 62467;
// Button default tooltips.
constexpr unsigned kStrButtonHintPanLeft = 62730;
constexpr unsigned kStrButtonHintPanRight = 62731;
constexpr unsigned kStrButtonHintTiltUp = 62732;
constexpr unsigned kStrButtonHintTiltDown = 62733;
constexpr unsigned kStrButtonHintZoomIn = 62734;
constexpr unsigned kStrButtonHintZoomOut = 62735;
constexpr unsigned kStrButtonHintReset = 62738;
constexpr unsigned kStrButtonHintStop = 62739;
constexpr unsigned kStrButtonHintClose = 62740;
constexpr unsigned kStrButtonHintMute = 62741;
constexpr unsigned kStrButtonHintHelp = 62742;
constexpr unsigned kStrButtonHintWebLink = 62743;
constexpr unsigned kStrButtonHintTourPath = 62744;
constexpr unsigned kStrButtonHintBackward = 62737;
constexpr unsigned kStrButtonHintForward = 62736;
// Labels.
constexpr unsigned kStrLabelName = 62558;
constexpr unsigned kStrLabelPositionDescription = 62417;
constexpr unsigned kStrLabelSizeDescription = 62418;
constexpr unsigned kStrLabelTextLabel = 62423;
constexpr unsigned kStrLabelTextDescription = 62419;
constexpr unsigned kStrLabelAlignLabel = 62424;
constexpr unsigned kStrLabelAlignDescription = 62420;
constexpr unsigned kStrLabelFontLabel = 62425;
constexpr unsigned kStrLabelFontDescription = 62421;
constexpr unsigned kStrLabelColorLabel = 62426;
constexpr unsigned kStrLabelColorDescription = 62422;
// Thumbnails.
constexpr unsigned kStrThumbnailName = 62789;
constexpr unsigned kStrThumbnailCaption = 62568;
constexpr unsigned kStrThumbnailPositionDescription = 62337;
constexpr unsigned kStrThumbnailSizeDescription = 62338;
constexpr unsigned kStrThumbnailBackColorLabel = 62349;
constexpr unsigned kStrThumbnailBackColorDescription = 62339;
constexpr unsigned kStrThumbnailSelectColorLabel = 62350;
constexpr unsigned kStrThumbnailSelectColorDescription = 62340;
constexpr unsigned kStrThumbnailMOColorLabel = 62351;
constexpr unsigned kStrThumbnailMOColorDescription = 62341;
constexpr unsigned kStrThumbnailMDColorLabel = 62352;
constexpr unsigned kStrThumbnailMDColorDescription = 62342;
constexpr unsigned kStrThumbnailSizeGroup = 62353;
constexpr unsigned kStrThumbnailSizeGroupDescription = 62343;
constexpr unsigned kStrThumbnailWidthLabel = 62354;
constexpr unsigned kStrThumbnailWidthDescription = 62347;
constexpr unsigned kStrThumbnailHeightLabel = 62355;
constexpr unsigned kStrThumbnailHeightDescription = 62348;
constexpr unsigned kStrThumbnailBorderColorLabel = 62356;
constexpr unsigned kStrThumbnailBorderColorDescription = 62344;
constexpr unsigned kStrThumbnailModeLabel = 62357;
constexpr unsigned kStrThumbnailModeDescription = 62345;
constexpr unsigned kStrThumbnailModeLine = 62359;
constexpr unsigned kStrThumbnailModeGrid = 62360;
constexpr unsigned kStrThumbnailCaptionLabel = 62358;
constexpr unsigned kStrThumbnailCaptionDescription = 62346;
constexpr unsigned kStrThumbnailCaptionColorLabel = 62672;
constexpr unsigned kStrThumbnailCaptionColorDescription = 62673;
// Text links.
constexpr unsigned kStrTextLinkName = 62566;
constexpr unsigned kStrTextLinkPositionDescription = 62381;
constexpr unsigned kStrTextLinkSizeDescription = 62382;
constexpr unsigned kStrTextLinkTextLabel = 62391;
constexpr unsigned kStrTextLinkTextDescription = 62383;
constexpr unsigned kStrTextLinkAlignLabel = 62392;
constexpr unsigned kStrTextLinkAlignDescription = 62384;
constexpr unsigned kStrTextLinkFontLabel = 62393;
constexpr unsigned kStrTextLinkFontDescription = 62385;
constexpr unsigned kStrTextLinkColorLabel = 62394;
constexpr unsigned kStrTextLinkColorDescription = 62386;
constexpr unsigned kStrTextLinkMOColorLabel = 62395;
constexpr unsigned kStrTextLinkMOColorDescription = 62387;
constexpr unsigned kStrTextLinkMDColorLabel = 62396;
constexpr unsigned kStrTextLinkMDColorDescription = 62388;
constexpr unsigned kStrTextLinkBehaviorLabel = 62397;
constexpr unsigned kStrTextLinkBehaviorDescription = 62389;
constexpr unsigned kStrTextLinkUnderlineAlways = 62402;
constexpr unsigned kStrTextLinkUnderlineHover = 62403;
constexpr unsigned kStrTextLinkUnderlineNever = 62404;
constexpr unsigned kStrTextLinkActionLabel = 62398;
constexpr unsigned kStrTextLinkActionDescription = 62390;
// Scene description and status bar.
constexpr unsigned kStrSceneDescriptionName = 62563;
constexpr unsigned kStrSceneDescriptionPositionDescription = 62405;
constexpr unsigned kStrSceneDescriptionSizeDescription = 62406;
constexpr unsigned kStrSceneDescriptionFontLabel = 62409;
constexpr unsigned kStrSceneDescriptionFontDescription = 62407;
constexpr unsigned kStrSceneDescriptionColorLabel = 62410;
constexpr unsigned kStrSceneDescriptionColorDescription = 62408;
constexpr unsigned kStrStatusbarName = 62565;
constexpr unsigned kStrStatusbarPositionDescription = 62411;
constexpr unsigned kStrStatusbarSizeDescription = 62412;
constexpr unsigned kStrStatusbarFontLabel = 62415;
constexpr unsigned kStrStatusbarFontDescription = 62413;
constexpr unsigned kStrStatusbarColorLabel = 62416;
constexpr unsigned kStrStatusbarColorDescription = 62414;
// The skin's window, viewer, map and agent information controls.
constexpr unsigned kStrTitleDescription = 62238;
constexpr unsigned kStrWindowBackColorDescription = 62239;
constexpr unsigned kStrWindowBackImageDescription = 62240;
constexpr unsigned kStrHScrollbarDescription = 62241;
constexpr unsigned kStrHScrollbarColorDescription = 62242;
constexpr unsigned kStrScrollbarImageDescription = 62243;
constexpr unsigned kStrScrollbarMOImageDescription = 62244;
constexpr unsigned kStrScrollbarMDImageDescription = 62245;
constexpr unsigned kStrVScrollbarDescription = 62246;
constexpr unsigned kStrLoadingScreenRowDescription = 62251;
constexpr unsigned kStrTitleLabel = 62257;
constexpr unsigned kStrWindowBackColorLabel = 62258;
constexpr unsigned kStrWindowBackImageLabel = 62259;
constexpr unsigned kStrHScrollbarGroup = 62260;
constexpr unsigned kStrHScrollbarColorLabel = 62261;
constexpr unsigned kStrHScrollbarImageLabel = 62262;
constexpr unsigned kStrHScrollbarMOImageLabel = 62263;
constexpr unsigned kStrHScrollbarMDImageLabel = 62264;
constexpr unsigned kStrVScrollbarGroup = 62265;
constexpr unsigned kStrVScrollbarColorLabel = 62266;
constexpr unsigned kStrVScrollbarImageLabel = 62267;
constexpr unsigned kStrVScrollbarMOImageLabel = 62268;
constexpr unsigned kStrVScrollbarMDImageLabel = 62269;
constexpr unsigned kStrLoadingScreenLabel = 62271;
constexpr unsigned kStrViewerPositionDescription = 62273;
constexpr unsigned kStrViewerSizeDescription = 62276;
constexpr unsigned kStrViewerBackColorDescription = 62277;
constexpr unsigned kStrMaskImageDescription = 62278;
constexpr unsigned kStrViewerBackColorLabel = 62282;
constexpr unsigned kStrMaskImageLabel = 62283;
constexpr unsigned kStrMapPositionDescription = 62284;
constexpr unsigned kStrMapBackColorDescription = 62285;
constexpr unsigned kStrMapBorderColorDescription = 62286;
constexpr unsigned kStrMapBackColorLabel = 62287;
constexpr unsigned kStrMapBorderColorLabel = 62288;
constexpr unsigned kStrMapSizeDescription = 62289;
constexpr unsigned kStrAgentPositionDescription = 62363;
constexpr unsigned kStrAgentSizeDescription = 62364;
constexpr unsigned kStrAgentLayoutDescription = 62365;
constexpr unsigned kStrAgentNameDescription = 62366;
constexpr unsigned kStrAgentPhoneDescription = 62367;
constexpr unsigned kStrAgentFaxDescription = 62368;
constexpr unsigned kStrAgentWebsiteDescription = 62369;
constexpr unsigned kStrAgentEmailDescription = 62370;
constexpr unsigned kStrAgentImageDescription = 62371;
constexpr unsigned kStrAgentLayoutLabel = 62372;
constexpr unsigned kStrAgentNameLabel = 62373;
constexpr unsigned kStrAgentPhoneLabel = 62374;
constexpr unsigned kStrAgentFaxLabel = 62375;
constexpr unsigned kStrAgentWebsiteLabel = 62376;
constexpr unsigned kStrAgentEmailLabel = 62377;
constexpr unsigned kStrAgentImageLabel = 62378;
// The agent card's layout choices: side by side, stacked.
constexpr unsigned kStrAgentSideBySide = 62379;
constexpr unsigned kStrAgentStacked = 62380;
// The agent card's line captions; the website's is the widest, it sets the caption column.
constexpr unsigned kStrAgentWebsiteCaption = 62548;
constexpr unsigned kStrAgentNameCaption = 62549;
constexpr unsigned kStrAgentPhoneCaption = 62550;
constexpr unsigned kStrAgentFaxCaption = 62551;
constexpr unsigned kStrAgentEmailCaption = 62552;
constexpr unsigned kStrWindowTitleDefault = 62554;
constexpr unsigned kStrMapControlName = 62560;
constexpr unsigned kStrViewerControlName = 62571;
constexpr unsigned kStrAgentInfoControlName = 62614;
constexpr unsigned kStrWindowControlName = 62624;
constexpr unsigned kStrVScrollbarColorDescription = 62747;

// Scene list page, sortable scene panels and the slider panel.
constexpr unsigned kSortedListPanelTemplate = 158;
constexpr int kSortedListPanelHeading = 1226;
constexpr int kSortedListPanelKindButton = 1018;
constexpr int kSortedListPanelNameButton = 1019;
constexpr int kSortedListPanelList = 1024;
constexpr unsigned kSliderPanelTemplate = 167;
constexpr int kSliderPanelPanSlider = 1118;
constexpr int kSliderPanelTiltSlider = 1119;
constexpr int kSliderPanelPanValue = 1116;
constexpr int kSliderPanelTiltValue = 1117;
constexpr int kSliderPanelViewerHeight = 1115;
constexpr int kSliderPanelViewerWidth = 1120;
constexpr unsigned kSceneAddMenuTemplate = 162;
constexpr unsigned kSceneSettingsPanelsTemplate = kSceneSettingsPageTemplate;
constexpr int kSceneSettingsListPlaceholder = 1025;
constexpr int kSceneSettingsSliderPlaceholder = 1114;
constexpr unsigned kHotspotPanelsTemplate = kHotspotPageTemplate;
constexpr int kHotspotListPlaceholder = 1025;
constexpr int kHotspotLinkMapHeading = 1227;
constexpr unsigned kPathPanelsTemplate = kPathPageTemplate;
constexpr int kPathListPlaceholder = 1025;
constexpr unsigned kScenePageControlsTemplate = kScenePageTemplate;
constexpr int kScenePageAddButton = 1018;
constexpr int kScenePageDeleteButton = 1019;
constexpr int kScenePageUpButton = 1168;
constexpr int kScenePageDownButton = 1219;
constexpr int kScenePageList = 1220;
constexpr int kScenePagePreviewHeading = 1227;
constexpr int kScenePageKindHeading = 1228;
constexpr int kScenePagePreviewPlaceholder = 1160;
constexpr int kScenePageShowPreview = 1141;
constexpr int kScenePageFileSize = 1031;
constexpr int kScenePageDimensions = 1032;
constexpr int kScenePageFileSizeLabel = 1214;
constexpr int kScenePageDimensionsLabel = 1215;
constexpr int kScenePageKindBox = 1231;
constexpr int kScenePageLine1 = 1216;
constexpr int kScenePageLine2 = 1232;
constexpr int kScenePageSphereRadio = 1223;
constexpr int kScenePageCylinderRadio = 1224;
constexpr int kScenePageFlatRadio = 1225;
constexpr int kScenePageCylinder2Radio = 1246;
constexpr int kScenePageSphere2Radio = 1247;
// The panels' kind icons, kinds 0 to 4.
constexpr unsigned kSphereKindIcon = 159;
constexpr unsigned kCylinderKindIcon = 161;
constexpr unsigned kFlatKindIcon = 160;
constexpr unsigned kCylinderKind3Icon = 396;
constexpr unsigned kSphereKind4Icon = 397;
// The scene list page's buttons: up, down, focused and disabled faces.
constexpr const char* kAddImageUpBitmap = "ADDIMAGEU";
constexpr const char* kAddImageDownBitmap = "ADDIMAGED";
constexpr const char* kAddImageFocusBitmap = "ADDIMAGEF";
constexpr const char* kAddImageDisabledBitmap = "ADDIMAGEX";
// The scene settings page's file buttons.
constexpr const char* kOpenFileUpBitmap = "OPENFILEU";
constexpr const char* kOpenFileDownBitmap = "OPENFILED";
constexpr const char* kOpenFileFocusBitmap = "OPENFILEF";
constexpr const char* kOpenFileDisabledBitmap = "OPENFILEX";
constexpr const char* kDeleteImageUpBitmap = "DELIMAGEU";
constexpr const char* kDeleteImageDownBitmap = "DELIMAGED";
constexpr const char* kDeleteImageFocusBitmap = "DELIMAGEF";
constexpr const char* kDeleteImageDisabledBitmap = "DELIMAGEX";
constexpr const char* kUpImageUpBitmap = "UPIMAGEU";
constexpr const char* kUpImageDownBitmap = "UPIMAGED";
constexpr const char* kUpImageFocusBitmap = "UPIMAGEF";
constexpr const char* kUpImageDisabledBitmap = "UPIMAGEX";
constexpr const char* kDownImageUpBitmap = "DOWNIMAGEU";
constexpr const char* kDownImageDownBitmap = "DOWNIMAGED";
constexpr const char* kDownImageFocusBitmap = "DOWNIMAGEF";
constexpr const char* kDownImageDisabledBitmap = "DOWNIMAGEX";
constexpr unsigned kStrAddImagesTitle = 62629;
constexpr unsigned kStrSceneFileHeading = 62643;
constexpr unsigned kStrSceneKindHeading = 62644;
constexpr unsigned kStrSceneNameHeading = 62645;
constexpr unsigned kStrScenePathHeading = 62646;
constexpr unsigned kStrSphereKind = 62647;
constexpr unsigned kStrCylinderKind = 62648;
constexpr unsigned kStrFlatKind = 62649;
constexpr unsigned kStrCylinder2Kind = 63866;
constexpr unsigned kStrSphere2Kind = 63867;
constexpr unsigned kStrPictureTooLargeCaption = 62669;
constexpr unsigned kStrPictureTooLargeText = 62670;
constexpr unsigned kStrDeleteUsedScenesCaption = 62757;
constexpr unsigned kStrDeleteUsedScenesText = 62758;
constexpr unsigned kStrAddScenesTip = 62759;
constexpr unsigned kStrDeleteScenesTip = 62760;
constexpr unsigned kStrMoveScenesUpTip = 62761;
constexpr unsigned kStrMoveScenesDownTip = 62762;
constexpr unsigned kStrSortByKindTip = 62702;
constexpr unsigned kStrSortByNameTip = kStrAlphabeticalTip;
// The map page: the picture dialog's title and the toolbox's tips.
constexpr unsigned kStrMapPictureTitle = 62628;
constexpr unsigned kStrMapOpenTip = 62658;
constexpr unsigned kStrMapRemoveTip = 62659;
constexpr unsigned kStrMapActualSizeTip = 62660;
constexpr unsigned kStrMapFitTip = 62661;
constexpr unsigned kStrMapSelectionTip = 62662;
constexpr unsigned kStrMapImageHotspotTip = 62663;
constexpr unsigned kStrMapUrlHotspotTip = 62664;
constexpr unsigned kStrMapSoundHotspotTip = 62665;
constexpr unsigned kStrMapTourHotspotTip = 62666;
constexpr unsigned kStrMapCompassTip = 62792;

// The tour-path page (template 170) in full: its banners, buttons, bars and places, the panes
// (frame grid 171, ruler 291 in its pane 292, path list 293), the menus of the frame grid (192),
// the path list (294) and the scale (390), the buttons' bitmaps and the page's texts.
constexpr unsigned kPathPageFullTemplate = kPathPageTemplate;
constexpr int kPathPageLowerBanner = 1229;
constexpr int kPathPageNewFrameButton = 1123;
constexpr int kPathPageDeleteFrameButton = 1124;
constexpr int kPathPageNewPathButton = 1125;
constexpr int kPathPageDeletePathButton = 1128;
constexpr int kPathPageDefaultPathButton = 1018;
constexpr int kPathPagePlayPathButton = 1127;
constexpr int kPathPageScaleButton = 1019;
constexpr int kPathPageHScrollBar = 1126;
constexpr int kPathPageVScrollBar = 1129;
constexpr int kPathPageMarkerTime = 1244;
constexpr int kPathPageTimeLabel = 1166;
constexpr int kPathPageTimelineBox = 1234;
constexpr int kPathPageGridPlace = 1122;
constexpr int kPathPageRulerPlace = 1227;
constexpr int kPathPagePathListPlace = 1228;
constexpr int kPathPagePropertiesPlace = 1017;
constexpr unsigned kFrameGridPaneTemplate = 171;
constexpr unsigned kTimelineRulerTemplate = 291;
constexpr unsigned kTimelineRulerPaneTemplate = 292;
constexpr int kTimelineRulerPanePlace = 1227;
constexpr unsigned kPathListPaneTemplate = 293;
constexpr int kPathListPanePlace = 1228;
constexpr unsigned kFrameMenuTemplate = 192;
constexpr unsigned kPathMenuTemplate = 294;
constexpr unsigned kScaleMenuTemplate = 390;
// The buttons' four bitmaps are these names with U (up), D (down), F (focus) and X (disabled).
constexpr const char* kNewFrameFaces = "NEWFRAME";
constexpr const char* kDeleteFrameFaces = "DELFRAME";
constexpr const char* kNewPathFaces = "NEWPATH";
constexpr const char* kDeletePathFaces = "DELPATH";
constexpr const char* kDefaultPathFaces = "DEFPATH";
constexpr const char* kPlayPathFaces = "PLAYPATH";
constexpr const char* kScalePathFaces = "SETPATH";
constexpr unsigned kStrNewPathTip = 62650;
constexpr unsigned kStrDefaultPathTip = 62651;
constexpr unsigned kStrDeletePathTip = 62652;
constexpr unsigned kStrPlayPathTip = 62653;
constexpr unsigned kStrNewFrameTip = 62654;
constexpr unsigned kStrDeleteFrameTip = 62655;
constexpr unsigned kStrDeletePathCaption = 62656;
constexpr unsigned kStrDeletePathText = 62657;
// The publish page's dialogs: e-mail settings, FTP settings, the compression preview and the
// pop-up window look; and the page's bitmap buttons (U up, D down, F focused, X disabled).
constexpr unsigned kEmailSettingsTemplate = 209;
constexpr int kEmailFileName = 1204;
constexpr int kEmailAddress = 1210;
constexpr int kEmailHost = 1205;
constexpr int kEmailPort = 1208;
constexpr int kEmailUserId = 1206;
constexpr int kEmailPassword = 1207;
// The sender's name: wx window ids end below 0x7FFF (even shifted, 62748 is out of reach), so
// the template names the edit 1209.
constexpr int kEmailUserName = 1209;
constexpr unsigned kFtpSettingsTemplate = 210;
constexpr int kFtpFileName = 1204;
constexpr int kFtpPageName = 1237;
constexpr int kFtpHost = 1205;
constexpr int kFtpPort = 1208;
constexpr int kFtpUserId = 1206;
constexpr int kFtpPassword = 1207;
constexpr int kFtpDirectory = 1189;
constexpr int kFtpUseProxy = 1212;
constexpr int kFtpProxyHost = 1191;
constexpr int kFtpProxyPort = 1192;
constexpr unsigned kCompressionPreviewTemplate = 211;
constexpr int kCompressionSourcePlace = 1199;
constexpr int kCompressionResultPlace = 1200;
constexpr int kCompressionSlider = 1193;
constexpr int kCompressionLabel = 1229;
constexpr unsigned kPopupWindowTemplate = 220;
constexpr int kPopupWindowDrawingArea = 1201;
constexpr int kPopupWindowPropertiesArea = 1202;
constexpr const char* kOptionUpBitmap = "OPTIONU";
constexpr const char* kOptionDownBitmap = "OPTIOND";
constexpr const char* kOptionFocusBitmap = "OPTIONF";
constexpr const char* kOptionDisabledBitmap = "OPTIONX";
constexpr const char* kSetFtpUpBitmap = "SETFTPU";
constexpr const char* kSetFtpDownBitmap = "SETFTPD";
constexpr const char* kSetFtpFocusBitmap = "SETFTPF";
constexpr const char* kSetFtpDisabledBitmap = "SETFTPX";
constexpr const char* kPublishUpBitmap = "LPUBLISHU";
constexpr const char* kPublishDownBitmap = "LPUBLISHD";
constexpr const char* kPublishFocusBitmap = "LPUBLISHF";
constexpr const char* kPublishDisabledBitmap = "LPUBLISHX";

}  // namespace res
