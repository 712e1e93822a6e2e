list(APPEND BV_PLATFORM_TEST_SOURCES
  imaging/DecodeTest.cpp
  imaging/ScaleEncodeTest.cpp)
