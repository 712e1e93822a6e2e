list(APPEND BV_PLATFORM_SOURCES
  gfx/Bitmap.cpp
  gfx/DrawContext.cpp
  gfx/Font.cpp
  gfx/SystemColors.cpp)
list(APPEND BV_PLATFORM_PRIVATE_DEPS Freetype::Freetype Fontconfig::Fontconfig)
