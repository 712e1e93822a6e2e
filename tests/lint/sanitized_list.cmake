# The sanitizer list's check (cmake/BvSanitizedList.cmake) against its fixtures
# (tests/fixtures/lint/sanitized/): each faulty list gives its one fault at its line, and the
# clean list none.
#
#   cmake -DTOP=<source root> -P sanitized_list.cmake
cmake_minimum_required(VERSION 3.25)
include(${TOP}/cmake/BvSanitizedList.cmake)
set(programs bv_app_ShellGuiTest bv_core_tests bv_memory_tests bv_model_tests)
set(fixtures ${TOP}/tests/fixtures/lint/sanitized)

# Each fixture and the one fault it must give; | stands for the list's separator.
set(cases
  "clean.txt|"
  "missing.txt|missing.txt: bv_app_ShellGuiTest is a GoogleTest program, neither listed nor left out with its reason"
  "unknown.txt|unknown.txt:6: bv_gone_tests is no GoogleTest program of the build"
  "no-reason.txt|no-reason.txt:2: a program left out is written \"left out: <program>: <why>\""
  "twice.txt|twice.txt:6: bv_core_tests is named a second time")
set(problems)
foreach(case IN LISTS cases)
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} fixture)
  math(EXPR start "${bar} + 1")
  string(SUBSTRING "${case}" ${start} -1 expected)
  bv_sanitized_list_faults(${fixtures}/${fixture} ${fixture} faults PROGRAMS ${programs})
  if(NOT "${faults}" STREQUAL "${expected}")
    list(APPEND problems "${fixture}: gave [${faults}], not [${expected}]")
  endif()
endforeach()
if(problems)
  string(JOIN "\n" problems ${problems})
  message(FATAL_ERROR "${problems}")
endif()
