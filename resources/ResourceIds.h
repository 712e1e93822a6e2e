#pragma once
// Numeric ids of the language library's resources that the program names. The library's
// sources in language/<Name>/ use the same numbers (strings/*.txt, xrc/<id>.xrc, bitmap/<id>.png,
// icon/<id>.png, bin/<TYPE>/<id>).

namespace res {

// Frame, templates and pictures.
constexpr unsigned kMainFrame = 128;  // menu, toolbar and frame resource
constexpr unsigned kSplashBitmap = 221;
constexpr unsigned kSmallIcon = 224;
constexpr unsigned kLargeIcon = 225;
constexpr unsigned kToolbarBitmap = 242;
constexpr unsigned kToolbarDisabledBitmap = 243;
constexpr unsigned kToolbarHotBitmap = 244;
constexpr unsigned kNavigationStripBitmap = 331;
constexpr unsigned kNewProjectTemplate = 388;  // binary resource of type "XML"
constexpr const char* kNewProjectTemplateType = "XML";

// Strings.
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
constexpr unsigned kStrTargetFileCaption = 62817;
constexpr unsigned kStrLanguageCaption = 62864;
constexpr unsigned kStrLanguageRestartText = 62865;
constexpr unsigned kStrButtonCaption = 63876;
constexpr unsigned kStrTargetFileText = 63879;

}  // namespace res
