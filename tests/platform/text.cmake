list(APPEND BV_PLATFORM_TEST_SOURCES text/NumberFormsTest.cpp text/Utf8Test.cpp)
