# bv_add_header_check(target ROOT folder HEADERS header... [INCLUDES folder...] [LINK target...]
#                     [DEPENDS target...])
# One generated translation unit per header, in the build folder, that includes the header twice:
# the first include shows the header compiles on its own (it includes what it uses, and an inline
# body never reaches into a type that is only declared), the second that it is guarded. HEADERS
# are paths below ROOT, which is on the include path, so each is included as the code includes
# it. INCLUDES and LINK give the include paths and macros the headers need: LINK only targets
# with nothing to build (the toolkit's, the test framework's), as linking one of ours would wait
# for its whole library. DEPENDS names what writes headers they include (generated ones).
#
# Only the front end runs (-fsyntax-only, through the syntax-only launcher beside this file,
# which stands in the empty object ninja expects): what is checked is whether a header compiles,
# and code generation would only add to the cost. The build's compiler cache, when it has one,
# still keeps the runs (ccache keeps a front end's diagnostics and dependency file).
set(BV_SYNTAX_ONLY_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/syntax-only)

function(bv_add_header_check target)
  cmake_parse_arguments(A "" "ROOT" "HEADERS;INCLUDES;LINK;DEPENDS" ${ARGN})
  set(units)
  foreach(header IN LISTS A_HEADERS)
    set(unit ${CMAKE_CURRENT_BINARY_DIR}/${target}/${header}.cpp)
    # Written only when its text changes, so a new configure rebuilds nothing.
    file(CONFIGURE OUTPUT ${unit}
         CONTENT "#include \"${header}\"\n#include \"${header}\"\n" @ONLY)
    list(APPEND units ${unit})
  endforeach()
  add_library(${target} OBJECT ${units})
  target_compile_features(${target} PRIVATE cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  target_include_directories(${target} PRIVATE ${A_ROOT} ${A_INCLUDES})
  target_link_libraries(${target} PRIVATE ${A_LINK})
  if(A_DEPENDS)
    add_dependencies(${target} ${A_DEPENDS})
  endif()
  # Later options win over the build type's -O3.
  target_compile_options(${target} PRIVATE ${BV_WARNINGS} -O0 -fsyntax-only)
  set(launcher ${BV_SYNTAX_ONLY_LAUNCHER} ${CMAKE_CXX_COMPILER_LAUNCHER})
  set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${launcher}")
endfunction()
