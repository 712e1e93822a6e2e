list(APPEND BV_PLATFORM_TEST_SOURCES ftp/TcpSendQueueTest.cpp)
