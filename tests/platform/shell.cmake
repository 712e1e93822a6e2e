list(APPEND BV_PLATFORM_TEST_SOURCES shell/ShellTest.cpp)
