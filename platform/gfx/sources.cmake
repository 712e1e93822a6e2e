list(APPEND BV_PLATFORM_SOURCES gfx/Bitmap.cpp)
