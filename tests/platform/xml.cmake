list(APPEND BV_PLATFORM_TEST_SOURCES xml/DomTest.cpp xml/BindingTest.cpp xml/SchemaTypesTest.cpp
  xml/StreamingTest.cpp xml/WellFormedTest.cpp)
