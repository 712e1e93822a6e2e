list(APPEND BV_PLATFORM_TEST_SOURCES
  imaging/DecodeTest.cpp
  imaging/ScaleEncodeTest.cpp
  imaging/ThumbnailScaleTest.cpp)
# The thumbnail tests write progressive JPEGs and PNGs of their own.
list(APPEND BV_PLATFORM_TEST_DEPS JPEG::JPEG PNG::PNG)
