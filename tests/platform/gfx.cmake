list(APPEND BV_PLATFORM_TEST_SOURCES
  gfx/DrawBoundsTest.cpp
  gfx/DrawContextTest.cpp
  gfx/TextTest.cpp)
