# bv_add_source_check(target ROOT folder SOURCES file... [LIKE library] [DEPENDS target...])
# Compiles each of the SOURCES (paths below ROOT, which is on the include path) on its own, the
# front end only, as the header check does (cmake/BvHeaderCheck.cmake: -fsyntax-only through
# the syntax-only launcher, kept by the compiler cache). A unity batch compiles a file after its
# neighbours, whose includes would hide one the file itself lacks; so the files the batches take
# are checked here alone, with the include paths, definitions and options of the LIKE library
# they belong to (a batched file has no settings of its own: its batch has only the library's).
# DEPENDS names what writes headers they include (generated ones).
function(bv_add_source_check target)
  cmake_parse_arguments(A "" "ROOT;LIKE" "SOURCES;DEPENDS" ${ARGN})
  list(TRANSFORM A_SOURCES PREPEND ${A_ROOT}/)
  add_library(${target} OBJECT ${A_SOURCES})
  target_compile_features(${target} PRIVATE cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  target_include_directories(${target} PRIVATE ${A_ROOT})
  if(A_LIKE)
    # The library's own settings and what it links, whose usage requirements it compiles with
    # (the toolkit's headers as system headers among them). Nothing is linked: an object
    # library's compiles wait for what its links generate, not for their builds.
    foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS LINK_LIBRARIES)
      get_target_property(${property} ${A_LIKE} ${property})
      if(NOT ${property})
        set(${property})
      endif()
    endforeach()
    target_include_directories(${target} PRIVATE ${INCLUDE_DIRECTORIES})
    target_compile_definitions(${target} PRIVATE ${COMPILE_DEFINITIONS})
    target_compile_options(${target} PRIVATE ${COMPILE_OPTIONS})
    target_link_libraries(${target} PRIVATE ${LINK_LIBRARIES})
  else()
    target_compile_options(${target} PRIVATE ${BV_WARNINGS})
  endif()
  if(A_DEPENDS)
    add_dependencies(${target} ${A_DEPENDS})
  endif()
  # Later options win over the build type's -O3.
  target_compile_options(${target} PRIVATE -O0 -fsyntax-only)
  set(launcher ${BV_SYNTAX_ONLY_LAUNCHER} ${CMAKE_CXX_COMPILER_LAUNCHER})
  set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${launcher}")
endfunction()

# bv_source_check: every file of our libraries that a unity batch takes, alone, one target a
# library (bv_source_check_<library>). Last, when the batches are drawn up.
function(bv_source_checks)
  get_property(libraries GLOBAL PROPERTY BV_BATCHED_LIBRARIES)
  get_property(generated GLOBAL PROPERTY BV_GENERATED_TARGETS)
  add_custom_target(bv_source_check ALL)
  foreach(library IN LISTS libraries)
    get_target_property(files ${library} BV_BATCHED_SOURCES)
    bv_add_source_check(bv_source_check_${library} ROOT ${PROJECT_SOURCE_DIR} SOURCES ${files}
                        LIKE ${library} DEPENDS ${generated})
    add_dependencies(bv_source_check bv_source_check_${library})
  endforeach()
endfunction()
