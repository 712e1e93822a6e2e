list(APPEND BV_PLATFORM_SOURCES secret/SecretStore.cpp secret/Password.cpp)
list(APPEND BV_PLATFORM_PRIVATE_DEPS PkgConfig::SODIUM)
