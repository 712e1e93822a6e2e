list(APPEND BV_PLATFORM_SOURCES ui/ModalServices.cpp ui/ScriptedModalServices.cpp)
list(APPEND BV_PLATFORM_WX_SOURCES ui/WxModalServices.cpp)
