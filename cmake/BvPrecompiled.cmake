# Precompiled headers: most of a translation unit's compile time goes on parsing the standard
# library, the toolkit and the test framework again, so each is parsed once per group of
# targets and reused. A target gets the toolkit's headers only when it links the toolkit
# already and the test framework's only when it links that, so no layer sees a header its own
# links would not let it include. Targets whose own definitions and options match share one
# header (REUSE_FROM): the compilers refuse a precompiled header made under other macros or
# options, and -Winvalid-pch under -Werror turns a mismatch into a failed build, not a slow one.
# Turn BV_PCH off to check that every file includes what it uses.
#
# On by default for Clang only. GCC 12 reads its header (a memory image of the whole parse) back
# whole for every file, which costs as much as parsing the headers does. It also reports false
# string overflows in std::string under -Werror in files that build clean without it.
#
# Off under a compiler cache too: a precompiled header names the build folder it was made in,
# and the cache hashes it as an input, so no object compiled against one is shared between
# clones (the next CI run's clone took none); the header saves a Clang compile of ours a tenth
# or less of its time, which the cache's hits repay many times over.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND NOT BV_CCACHE)
  set(bv_pch_default ON)
else()
  set(bv_pch_default OFF)
endif()
option(BV_PCH "Precompile the standard library, toolkit and test framework headers" ${bv_pch_default})

set(BV_PCH_STD
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <functional> <limits> <map> <memory> <mutex> <optional> <set> <stdexcept> <string>
  <string_view> <unordered_map> <utility> <vector>)
set(BV_PCH_WX <wx/wx.h>)
set(BV_PCH_GTEST <gtest/gtest.h>)
set(BV_PCH_GMOCK <gmock/gmock.h>)

# Every target reached from the target through its link libraries, by name.
function(_bv_linked_closure target out)
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      list(APPEND queue ${aliased})
    endif()
    get_target_property(type ${current} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(own ${current} LINK_LIBRARIES)
      if(own)
        list(APPEND links ${own})
      endif()
    endif()
    get_target_property(iface ${current} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND links ${iface})
    endif()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(TARGET ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(bv_precompile_headers)
  if(NOT BV_PCH)
    return()
  endif()
  get_property(targets GLOBAL PROPERTY BV_TARGETS)
  set(groups)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
    list(LENGTH sources count)
    if(count EQUAL 0)
      continue()
    endif()
    _bv_linked_closure(${target} linked)
    list(LENGTH linked depth)
    set(kind std)
    if(bv_wx IN_LIST linked)
      string(APPEND kind "_wx")
    endif()
    if(GTest::gtest IN_LIST linked OR GTest::GTest IN_LIST linked)
      string(APPEND kind "_gtest")
    endif()
    if(GTest::gmock IN_LIST linked OR GTest::GMock IN_LIST linked)
      string(APPEND kind "_gmock")
    endif()
    get_target_property(definitions ${target} COMPILE_DEFINITIONS)
    if(definitions)
      list(REMOVE_DUPLICATES definitions)
    endif()
    get_target_property(options ${target} COMPILE_OPTIONS)
    string(MD5 key "${kind}|${definitions}|${options}")
    string(SUBSTRING ${key} 0 8 key)
    set(group bv_pch_${kind}_${key})
    if(NOT group IN_LIST groups)
      list(APPEND groups ${group})
      set(${group}_kind ${kind})
      set(${group}_targets)
      set(${group}_sources 0)
      set(${group}_base ${target})
      set(${group}_depth ${depth})
    endif()
    list(APPEND ${group}_targets ${target})
    math(EXPR ${group}_sources "${${group}_sources} + ${count}")
    # The header is made with the usage requirements of the group's lowest target: what that
    # one links is below every other member, so no member is needed to make the header.
    if(depth LESS ${group}_depth)
      set(${group}_base ${target})
      set(${group}_depth ${depth})
    endif()
  endforeach()

  set(empty ${PROJECT_BINARY_DIR}/pch/empty.cpp)
  file(WRITE ${empty} "// Only the precompiled header of its target is wanted.\n")
  foreach(group IN LISTS groups)
    # A group of one file would pay for the header and use it once.
    if(${group}_sources LESS 2)
      continue()
    endif()
    set(headers ${BV_PCH_STD})
    if(${group}_kind MATCHES "_wx")
      list(APPEND headers ${BV_PCH_WX})
    endif()
    if(${group}_kind MATCHES "_gtest")
      list(APPEND headers ${BV_PCH_GTEST})
    endif()
    if(${group}_kind MATCHES "_gmock")
      list(APPEND headers ${BV_PCH_GMOCK})
    endif()
    # The header's own target compiles with exactly the base's definitions, options and
    # usage requirements, and nothing links it.
    set(base ${${group}_base})
    message(VERBOSE "Precompiled header ${group} (from ${base}): ${${group}_targets}")
    add_library(${group} OBJECT ${empty})
    foreach(property COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FEATURES INCLUDE_DIRECTORIES)
      get_target_property(value ${base} ${property})
      if(value)
        set_property(TARGET ${group} PROPERTY ${property} "${value}")
      endif()
    endforeach()
    # Only the targets seen from here: what links in by name, or an imported target of a
    # folder below (X11's), brings no macro or option a header of the group could meet.
    get_target_property(links ${base} LINK_LIBRARIES)
    foreach(link IN LISTS links)
      if(TARGET ${link})
        target_link_libraries(${group} PRIVATE ${link})
      endif()
    endforeach()
    target_precompile_headers(${group} PRIVATE ${headers})
    foreach(target IN LISTS ${group}_targets)
      target_precompile_headers(${target} REUSE_FROM ${group})
    endforeach()
  endforeach()
endfunction()
