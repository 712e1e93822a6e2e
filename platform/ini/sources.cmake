list(APPEND BV_PLATFORM_SOURCES ini/IniFile.cpp ini/PrivateProfile.cpp)
