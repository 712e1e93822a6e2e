list(APPEND BV_PLATFORM_TEST_SOURCES zip/ZipWriterTest.cpp)
# The archive reader checks what the writer wrote.
list(APPEND BV_PLATFORM_TEST_DEPS PkgConfig::MINIZIP)
