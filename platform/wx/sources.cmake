list(APPEND BV_PLATFORM_WX_SOURCES wx/WxBitmap.cpp wx/WxDesktop.cpp wx/WxDialogFit.cpp
  wx/WxFileDialogRelease.cpp wx/WxModalServices.cpp wx/WxResources.cpp wx/WxSurface.cpp
  wx/WxUserText.cpp wx/WxWindowShow.cpp)
# A closed file dialog's end waits on the toolkit's own window (WxFileDialogRelease.cpp), and a
# file dialog's size is held to the screen there (WxDialogFit.cpp).
list(APPEND BV_PLATFORM_WX_PRIVATE_DEPS PkgConfig::GTK3)
