list(APPEND BV_PLATFORM_SOURCES ftp/FtpClient.cpp ftp/CurlFtpClient.cpp)
list(APPEND BV_PLATFORM_PRIVATE_DEPS CURL::libcurl)
