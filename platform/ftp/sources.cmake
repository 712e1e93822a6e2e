list(APPEND BV_PLATFORM_SOURCES ftp/FtpClient.cpp ftp/CurlFtpClient.cpp ftp/PutRules.cpp
     ftp/TcpSendQueue.cpp)
list(APPEND BV_PLATFORM_PRIVATE_DEPS CURL::libcurl)
