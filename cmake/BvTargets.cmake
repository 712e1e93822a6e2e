# Every target of ours is declared through these helpers so that all get the same settings.

# GCC 12 reports false -Wrestrict overlaps inside std::string concatenation at -O2 and above;
# Clang has no such warning and would reject the unknown option under -Werror.
set(BV_WARNINGS -Wall -Wextra -Werror $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)

function(bv_apply_common target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE ${BV_WARNINGS})
  if(BV_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                                            -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# bv_add_library(name SOURCES ... PUBLIC_DEPS ... PRIVATE_DEPS ...)
function(bv_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  bv_apply_common(${name})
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

# bv_add_test(name LABEL label SOURCES ... DEPS ...)
# One GoogleTest program per library, registered with ctest under the subsystem's label.
# Tests run with the program folder as working directory so they can find the language library.
function(bv_add_test name)
  cmake_parse_arguments(A "" "LABEL" "SOURCES;DEPS" ${ARGN})
  bv_add_executable(${name} SOURCES ${A_SOURCES} DEPS ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    BV_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    BV_PROGRAM_DIR="${BV_PROGRAM_DIR}")
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES LABELS "${A_LABEL}" TIMEOUT 900)
endfunction()
