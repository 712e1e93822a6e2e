# Every project and skin of tests/fixtures through project-roundtrip, skin-roundtrip and
# skin-draw --project, each written file's bytes held against the digests in
# fixtures/driver/digests/outputs.txt: a change to how a figure fills, applies or exports its
# values that alters what is written or drawn shows here, fixture by fixture.
#
# The fixtures are copied into one fixed layout below the work folder and every run writes into
# a folder of its own there, so the written files name the same relative paths each time. What
# differs from run to run is put in words before the digest: the work folder (the absolute paths
# a written file holds), the name of the driver's temporary folder and the fresh nonce of an FTP
# password. A run that fails is held to its status and its normalised message.
#
# With BV_WRITE_DIGESTS set in the environment the scenario writes the digests file in place of
# checking it (after a change that is meant to alter the outputs).

set(digests ${FIXTURES}/driver/digests/outputs.txt)
set(in ${WORK}/in)
file(COPY ${FIXTURES}/ DESTINATION ${in})
file(MAKE_DIRECTORY ${WORK}/tmp)

file(GLOB_RECURSE projects LIST_DIRECTORIES false RELATIVE ${in} ${in}/*.vtp)
file(GLOB_RECURSE skins LIST_DIRECTORIES false RELATIVE ${in} ${in}/*.sk)
# The digests file's own folder holds no input.
list(FILTER projects EXCLUDE REGEX "^driver/digests/")
list(FILTER skins EXCLUDE REGEX "^driver/digests/")
list(SORT projects)
list(SORT skins)

# The program names paths in their Windows form too.
string(REPLACE "/" "\\" windows_work "${WORK}")

# The text with what differs between runs in words.
function(normalise text out)
  string(REPLACE "${WORK}" "<work>" text "${text}")
  string(REPLACE "${windows_work}" "<work>" text "${text}")
  # The driver's temporary folders, wherever their names appear.
  string(REGEX REPLACE "<work>([/\\])tmp[/\\][^/\\\"<>\n]+" "<work>\\1tmp\\1<temporary>"
         text "${text}")
  string(REGEX REPLACE "enc1:[A-Za-z0-9+/=]+" "enc1:<nonce>" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The digest of a written file: text files after normalising, pictures as they stand.
function(digest_of file out)
  if(file MATCHES "\\.(vtp|sk|xml|html|js|txt|ini)$")
    file(READ ${file} text)
    normalise("${text}" text)
    string(SHA256 sum "${text}")
  else()
    file(SHA256 ${file} sum)
  endif()
  set(${out} ${sum} PARENT_SCOPE)
endfunction()

set(report "")

# Runs the driver in a fresh folder of its own, then lists its status, its normalised output
# and every file it wrote there with its digest.
function(run_case name folder)
  set(run ${WORK}/run/${folder})
  file(REMOVE_RECURSE ${run})
  file(MAKE_DIRECTORY ${run})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK}/tmp ${DRIVER} ${ARGN}
    WORKING_DIRECTORY ${run} TIMEOUT 120
    RESULT_VARIABLE status OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  normalise("${stdout}" stdout)
  normalise("${stderr}" stderr)
  string(REPLACE "\n" "\n    | " stderr "${stderr}")
  set(entry "${name}: status ${status}\n")
  if(NOT stdout STREQUAL "")
    string(SHA256 sum "${stdout}")
    string(APPEND entry "  stdout ${sum}\n")
  endif()
  if(NOT stderr STREQUAL "")
    string(APPEND entry "  stderr\n    | ${stderr}\n")
  endif()
  file(GLOB_RECURSE written LIST_DIRECTORIES false RELATIVE ${run} ${run}/*)
  list(SORT written)
  foreach(file IN LISTS written)
    digest_of(${run}/${file} sum)
    string(APPEND entry "  ${file} ${sum}\n")
  endforeach()
  set(report "${report}${entry}" PARENT_SCOPE)
endfunction()

foreach(project IN LISTS projects)
  string(MAKE_C_IDENTIFIER "${project}" folder)
  run_case("project-roundtrip ${project}" roundtrip/${folder}
           project-roundtrip ${in}/${project} ${WORK}/run/roundtrip/${folder}/out.vtp)
  run_case("skin-draw --project ${project}" draw/${folder}
           skin-draw --project ${in}/${project} --out out.ppm --export out.xml)
endforeach()
foreach(skin IN LISTS skins)
  string(MAKE_C_IDENTIFIER "${skin}" folder)
  run_case("skin-roundtrip ${skin}" skin/${folder}
           skin-roundtrip ${in}/${skin} ${WORK}/run/skin/${folder}/out.sk)
endforeach()

if(DEFINED ENV{BV_WRITE_DIGESTS})
  file(WRITE ${digests} "${report}")
  message(STATUS "wrote ${digests}")
  return()
endif()
file(READ ${digests} expected)
if(NOT report STREQUAL expected)
  file(WRITE ${WORK}/outputs.txt "${report}")
  execute_process(COMMAND diff -u ${digests} ${WORK}/outputs.txt OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "the written files differ from the digests the fixtures keep:\n"
                      "${difference}")
endif()
