list(APPEND BV_PLATFORM_SOURCES ui/ModalServices.cpp ui/ScriptedModalServices.cpp ui/Surface.cpp
     ui/ScriptedSurfaces.cpp)
