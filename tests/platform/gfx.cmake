list(APPEND BV_PLATFORM_TEST_SOURCES
  gfx/DrawContextTest.cpp
  gfx/TextTest.cpp)

# The wx bitmap host needs a display: its own program, run under the virtual X server.
bv_add_test(bv_gfx_wx_tests LABEL gui SOURCES gfx/WxBitmapTest.cpp DEPS bv_platform_wx)
