list(APPEND BV_PLATFORM_SOURCES text/NumberForms.cpp text/Utf8.cpp)
