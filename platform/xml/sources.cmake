list(APPEND BV_PLATFORM_SOURCES
  xml/Dom.cpp
  xml/Pool.cpp
  xml/Parser.cpp
  xml/Writer.cpp
  xml/SchemaTypes.cpp
  xml/CNode.cpp)
list(APPEND BV_PLATFORM_PRIVATE_DEPS EXPAT::EXPAT)
