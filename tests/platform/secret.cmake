list(APPEND BV_PLATFORM_TEST_SOURCES secret/SecretStoreTest.cpp)
