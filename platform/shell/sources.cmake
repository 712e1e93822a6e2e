list(APPEND BV_PLATFORM_SOURCES shell/Shell.cpp)
