list(APPEND BV_PLATFORM_SOURCES fs/Path.cpp fs/FileSystem.cpp fs/OutputFile.cpp fs/PendingFile.cpp
  fs/FolderLock.cpp fs/TempFolders.cpp)
