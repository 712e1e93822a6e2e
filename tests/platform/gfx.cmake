list(APPEND BV_PLATFORM_TEST_SOURCES
  gfx/DrawContextTest.cpp
  gfx/TextTest.cpp)
