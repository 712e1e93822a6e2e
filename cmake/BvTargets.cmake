# Every target of ours is declared through these helpers so that all get the same settings.

# GCC 12 reports false -Wrestrict overlaps inside std::string concatenation at -O2 and above;
# Clang has no such warning and would reject the unknown option under -Werror.
set(BV_WARNINGS -Wall -Wextra -Werror $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)

function(bv_apply_common target)
  # Listed for the precompiled headers (cmake/BvPrecompiled.cmake), given once all are declared.
  set_property(GLOBAL APPEND PROPERTY BV_TARGETS ${target})
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE ${BV_WARNINGS})
  if(BV_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                                            -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  elseif(BV_SANITIZE_THREAD)
    target_compile_options(${target} PUBLIC -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=thread)
  endif()
endfunction()

# bv_add_library(name SOURCES ... PUBLIC_DEPS ... PRIVATE_DEPS ...)
function(bv_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  bv_apply_common(${name})
  bv_unity_build(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_DEPS} PRIVATE ${A_PRIVATE_DEPS})
endfunction()

# bv_add_executable(name SOURCES ... DEPS ...)
function(bv_add_executable name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  bv_apply_common(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name} PRIVATE ${A_DEPS})
endfunction()

# bv_register_tests(program LABEL label TIMEOUT seconds [PREFIX prefix] [ONE_CASE_A_PROCESS]
#                   [SHARDS n] [COST seconds] [ENVIRONMENT var=value ...])
# Registers every case of a GoogleTest program as its own ctest test, named
# <program>.<Suite>.<Case>, so that a failure names its case and a filter selects a program by
# its prefix. A program registered a second time (in another environment) names its cases
# <prefix><Suite>.<Case>. The cases are listed when ctest runs, not when the program is built: ctest runs
# under the virtual display, which the toolkit's programs need even to start. The time-out is
# each case's. A case of a table keeps the name its table gives it, not its printed value.
#
# The sanitizer build (BV_SANITIZE) runs all of a program's cases in one process instead, or in
# SHARDS processes (GoogleTest's shards of the cases) where its cases mostly wait on servers
# and time-outs of their own: ctest tests named <prefix>shard-<n>, each writing the cases it ran
# to case-reports/<prefix>shard-<n>.xml in the build folder (scripts/ci-cases reads them).
# There a program's start costs more than most of its cases (the shadow memory, the whole
# program's relocations, a display of its own, the toolkit), and one a case made that run the
# longest of the suite. COST (a shard's seconds on two cores) starts the long shards first. A
# program whose cases need a process each (the toolkit runs once a process) says
# ONE_CASE_A_PROCESS and keeps a ctest test a case there too.
include(GoogleTest)
function(bv_register_tests program)
  cmake_parse_arguments(A "ONE_CASE_A_PROCESS" "LABEL;TIMEOUT;PREFIX;SHARDS;COST" "ENVIRONMENT"
                        ${ARGN})
  if(NOT A_PREFIX)
    set(A_PREFIX "${program}.")
  endif()
  if(BV_SANITIZE AND NOT A_ONE_CASE_A_PROCESS)
    if(NOT A_SHARDS)
      set(A_SHARDS 1)
    endif()
    # A shard holds a share of the cases, each of which had the whole time-out to itself.
    math(EXPR timeout "${A_TIMEOUT} * 2")
    math(EXPR last "${A_SHARDS} - 1")
    foreach(shard RANGE ${last})
      set(name "${A_PREFIX}shard-${shard}")
      add_test(NAME ${name}
               COMMAND ${program} --gtest_output=xml:${PROJECT_BINARY_DIR}/case-reports/${name}.xml)
      set(environment GTEST_TOTAL_SHARDS=${A_SHARDS} GTEST_SHARD_INDEX=${shard} ${A_ENVIRONMENT})
      set_tests_properties(${name} PROPERTIES LABELS ${A_LABEL} TIMEOUT ${timeout}
                                              ENVIRONMENT "${environment}")
      if(A_COST)
        set_tests_properties(${name} PROPERTIES COST ${A_COST})
      endif()
    endforeach()
    return()
  endif()
  set(properties LABELS ${A_LABEL} TIMEOUT ${A_TIMEOUT})
  if(A_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${A_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${program}
    TEST_PREFIX "${A_PREFIX}"
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES ${properties})
endfunction()

# bv_add_test(name LABEL label [OWN_DISPLAY] [TIMEOUT seconds] [SHARDS n] [COST seconds]
#             SOURCES ... DEPS ...)
# One GoogleTest program per library, its cases registered with ctest under the subsystem's
# label. The fixtures and the built program folder are named by tests/support/TestPaths.h.
# OWN_DISPLAY runs each case on a virtual display of its own (tests/app/gui/own-display): on a
# machine with every core busy, toolkit programs starting side by side on one shared server
# were at times refused before their first step.
function(bv_add_test name)
  cmake_parse_arguments(A "OWN_DISPLAY" "LABEL;TIMEOUT;SHARDS;COST" "SOURCES;DEPS" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 900)
  endif()
  bv_add_executable(${name} SOURCES ${A_SOURCES}
                    DEPS ${A_DEPS} bv_test_paths GTest::gtest GTest::gtest_main GTest::gmock)
  bv_unity_build(${name})
  if(A_OWN_DISPLAY)
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR
                 ${PROJECT_SOURCE_DIR}/tests/app/gui/own-display)
  endif()
  set(shards)
  if(A_SHARDS)
    list(APPEND shards SHARDS ${A_SHARDS})
  endif()
  if(A_COST)
    list(APPEND shards COST ${A_COST})
  endif()
  bv_register_tests(${name} LABEL ${A_LABEL} TIMEOUT ${A_TIMEOUT} ${shards})
endfunction()
