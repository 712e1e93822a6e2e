list(APPEND BV_PLATFORM_TEST_SOURCES fs/PathTest.cpp fs/FileSystemTest.cpp fs/FifoInputTest.cpp
  fs/OutputFileTest.cpp fs/InterruptedWriteTest.cpp fs/FolderLockTest.cpp)
