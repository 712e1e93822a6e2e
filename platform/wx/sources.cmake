list(APPEND BV_PLATFORM_WX_SOURCES wx/WxBitmap.cpp wx/WxDesktop.cpp wx/WxModalServices.cpp
  wx/WxResources.cpp wx/WxSurface.cpp wx/WxWindowShow.cpp)
