list(APPEND BV_PLATFORM_TEST_SOURCES ui/ScriptedModalServicesTest.cpp)

# The wx side of the seam needs a display: its own program, run under the virtual X server.
bv_add_test(bv_platform_wx_tests LABEL gui SOURCES ui/WxModalServicesTest.cpp DEPS bv_platform_wx)
