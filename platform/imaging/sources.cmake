list(APPEND BV_PLATFORM_SOURCES
  imaging/AreaScale.cpp
  imaging/BmpCodec.cpp
  imaging/Decode.cpp
  imaging/GifCodec.cpp
  imaging/Jpeg2000Codec.cpp
  imaging/JpegCodec.cpp
  imaging/PngCodec.cpp
  imaging/Scale.cpp
  imaging/TiffCodec.cpp)
list(APPEND BV_PLATFORM_PRIVATE_DEPS JPEG::JPEG PNG::PNG GIF::GIF TIFF::TIFF PkgConfig::OPENJPEG ZLIB::ZLIB)
