# bvdriver publish of the minimal project file: the tour folder's files against the listing
# written here, the skin archive by its entry names, their fixed time and their contents, and the
# converted scene decoded and compared loosely with its source picture. Then the same project with
# a runtime file missing from a copied program folder, a project that does not load, and bad
# arguments. Run through DriverCheck.cmake.
set(fixtures ${FIXTURES}/publish/driver)

# Fails unless the files below the folder (relative, sorted) are the ones given.
function(expect_files folder)
  file(GLOB_RECURSE held LIST_DIRECTORIES false RELATIVE ${folder} ${folder}/*)
  list(SORT held)
  if(NOT held STREQUAL ARGN)
    message(FATAL_ERROR "${folder} holds\n  ${held}\nnot\n  ${ARGN}")
  endif()
endfunction()

function(expect_same expected written)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${expected} ${written}
                  RESULT_VARIABLE different OUTPUT_QUIET ERROR_QUIET)
  if(NOT different EQUAL 0)
    message(FATAL_ERROR "${written} differs from ${expected}")
  endif()
endfunction()

# Fails unless two binary PPMs of the same size differ by at most `tolerance` on average per
# channel and by at most 4 x `tolerance` anywhere: what a JPEG of a picture may change.
function(expect_close_ppm expected written tolerance)
  file(READ ${expected} a HEX)
  file(READ ${written} b HEX)
  string(LENGTH "${a}" length)
  string(LENGTH "${b}" other)
  if(NOT length EQUAL other)
    message(FATAL_ERROR "${written} and ${expected} differ in size")
  endif()
  # Both headers end after "255\n" (32 35 35 0a), at the same place for the same size.
  string(FIND "${a}" "3235350a" header)
  math(EXPR first "${header} + 8")
  math(EXPR worst "${tolerance} * 4")
  set(sum 0)
  set(count 0)
  math(EXPR last "${length} - 2")
  foreach(at RANGE ${first} ${last} 2)
    string(SUBSTRING "${a}" ${at} 2 x)
    string(SUBSTRING "${b}" ${at} 2 y)
    math(EXPR d "0x${x} - 0x${y}")
    if(d LESS 0)
      math(EXPR d "-${d}")
    endif()
    if(d GREATER worst)
      message(FATAL_ERROR "${written} is ${d} off ${expected} at byte ${at}")
    endif()
    math(EXPR sum "${sum} + ${d}")
    math(EXPR count "${count} + 1")
  endforeach()
  math(EXPR mean "${sum} / ${count}")
  if(mean GREATER tolerance)
    message(FATAL_ERROR "${written} is ${mean} off ${expected} on average")
  endif()
endfunction()

# The minimal project: its output folder is made (the question answered Yes), the shell opens
# nothing, and the local output given replaces the one the file holds.
file(MAKE_DIRECTORY ${WORK}/project)
bvdriver_case(COPY ${fixtures}/minimal.vtp project/tour.vtp
                   ${FIXTURES}/viewer/sphere_64x32.bmp project/pano.bmp
              RUN publish project/tour.vtp out/tour.html
              STDOUT "" NO_FILE project/elsewhere)
expect_files(${WORK}/out Brimscope_tour.html Resource/bvviewer.js Scene/pano.jpg Skin_tour.zip
             bvviewer.jar tour.html)
expect_same(${PROGRAM}/resource/bvviewer.jar ${WORK}/out/bvviewer.jar)
expect_same(${PROGRAM}/resource/bvviewer.js ${WORK}/out/Resource/bvviewer.js)

# The archive: the skin folder's default waiting picture and the configuration text, each entry
# at the writer's fixed time.
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tvf ${WORK}/out/Skin_tour.zip
                RESULT_VARIABLE failed OUTPUT_VARIABLE entries ERROR_VARIABLE problem)
if(failed)
  message(FATAL_ERROR "Skin_tour.zip does not list: ${problem}")
endif()
string(REGEX REPLACE "\n$" "" entries "${entries}")
string(REPLACE "\n" ";" entries "${entries}")
set(names)
foreach(entry IN LISTS entries)
  if(NOT entry MATCHES " 1 Jan  1980 ([^ ]+)$")
    message(FATAL_ERROR "Skin_tour.zip entry not at the fixed time: ${entry}")
  endif()
  list(APPEND names ${CMAKE_MATCH_1})
endforeach()
if(NOT names STREQUAL "Skin/;Skin/waiting.gif;Config_tour.txt")
  message(FATAL_ERROR "Skin_tour.zip holds ${names}")
endif()
file(MAKE_DIRECTORY ${WORK}/zip)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${WORK}/out/Skin_tour.zip
                WORKING_DIRECTORY ${WORK}/zip RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Skin_tour.zip does not unpack")
endif()
expect_same(${PROGRAM}/resource/waiting.gif ${WORK}/zip/Skin/waiting.gif)
expect_same(${fixtures}/Config_tour.txt ${WORK}/zip/Config_tour.txt)

# The BMP scene became a JPEG of the same picture.
bvdriver_case(RUN picture out/Scene/pano.jpg --out pano.ppm STDOUT "" PPM pano.ppm 64x32)
bvdriver_case(RUN picture project/pano.bmp --out source.ppm STDOUT "" PPM source.ppm 64x32)
expect_close_ppm(${WORK}/source.ppm ${WORK}/pano.ppm 6)

# A program folder without one runtime file: the engine's code 1 and the box's text.
file(MAKE_DIRECTORY ${WORK}/program/language)
file(COPY ${PROGRAM}/resource DESTINATION ${WORK}/program)
file(COPY_FILE ${PROGRAM}/language/English.dll ${WORK}/program/language/English.dll)
file(REMOVE ${WORK}/program/resource/compass.gif)
execute_process(COMMAND ${DRIVER} strings 62829 OUTPUT_VARIABLE line RESULT_VARIABLE failed)
if(failed OR NOT line MATCHES "^62829\t([^\n]+)\n$")
  message(FATAL_ERROR "no text 62829: ${line}")
endif()
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" missing "${CMAKE_MATCH_1}")
bvdriver_case(RUN publish project/tour.vtp lost/tour.html ENV BV_PROGRAM_DIR=${WORK}/program
              STATUS 1 STDOUT "" STDERR_MATCHES "^bvdriver publish: 1\t${missing}\n$"
              NO_FILE lost/tour.html lost/bvviewer.jar)

# A project file that is no XML: the program's box for it.
bvdriver_case(COPY ${FIXTURES}/platform/images/not_an_image.txt project/broken.vtp
              RUN publish project/broken.vtp broken/tour.html
              STATUS 1 STDOUT "" STDERR_MATCHES "^bvdriver publish: EM054: [^\n]+\n$"
              NO_FILE broken)

# A page name holding ESC: the output path's box, before the project is copied for the job.
execute_process(COMMAND ${DRIVER} strings 62831 OUTPUT_VARIABLE line RESULT_VARIABLE failed)
if(failed OR NOT line MATCHES "^62831\t([^\n]+)\n$")
  message(FATAL_ERROR "no text 62831: ${line}")
endif()
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" refused "${CMAKE_MATCH_1}")
string(ASCII 27 escape)
bvdriver_case(RUN publish project/tour.vtp "esc/to${escape}ur.html"
              STATUS 1 STDOUT "" STDERR_MATCHES "^bvdriver publish: 0\t${refused}\n$"
              NO_FILE esc)

# Bad arguments.
bvdriver_case(RUN publish project/tour.vtp STATUS 2 STDOUT "")
bvdriver_case(RUN publish project/tour.vtp out/a.html out/b.html STATUS 2 STDOUT "")
bvdriver_case(RUN publish project/tour.vtp out/tour.html --open STATUS 2 STDOUT "")
