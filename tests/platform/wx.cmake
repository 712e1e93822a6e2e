# The toolkit halves need a display: their own program, run under the virtual X server.
bv_add_test(bv_platform_wx_tests LABEL gui OWN_DISPLAY
  SOURCES wx/WxBitmapTest.cpp wx/WxDesktopTest.cpp wx/WxFileDialogReleaseTest.cpp
          wx/WxGeometryTest.cpp wx/WxModalServicesTest.cpp wx/WxResourcesTest.cpp
          wx/WxSurfaceTest.cpp ${PROJECT_SOURCE_DIR}/tests/support/ToolkitBoxAnswer.cpp
  DEPS bv_platform_wx PkgConfig::GTK3)
