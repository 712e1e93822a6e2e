# Two bvdriver publish runs of two different tours into one folder: the second is started from
# inside the first's report before its scene pictures (BVDRIVER_WHILE_PUBLISHING), when the
# first holds the folder and has written its viewer files and skin pictures. The second fails at
# once with the box of the folder in use and changes nothing there; the first goes on, and the
# folder ends as a clean publish of the first alone leaves one. Run through DriverCheck.cmake.
set(fixtures ${FIXTURES}/publish/driver)

# The first tour, and a second one of another picture under another page name.
bvdriver_case(COPY ${fixtures}/minimal.vtp a/tour.vtp ${FIXTURES}/viewer/sphere_64x32.bmp a/pano.bmp
                   ${fixtures}/minimal.vtp b/tour.vtp ${FIXTURES}/viewer/four_by_two.bmp b/pano.bmp
              RUN publish a/tour.vtp clean/a.html STDOUT "")

# The second run, with the folder listed just before and just after it: each entry's name, kind,
# inode, size and modification time, so that a file written again (or replaced by a rename) or
# an entry added shows.
file(MAKE_DIRECTORY ${WORK}/shared)
file(WRITE ${WORK}/second.sh
  "find shared -printf '%P %y %i %s %T@\\n' | LC_ALL=C sort >before.txt\n"
  "'${DRIVER}' publish b/tour.vtp shared/b.html >second.out 2>second.err\n"
  "echo $? >second.status\n"
  "find shared -printf '%P %y %i %s %T@\\n' | LC_ALL=C sort >after.txt\n")
bvdriver_case(RUN publish a/tour.vtp shared/a.html ENV "BVDRIVER_WHILE_PUBLISHING=25 sh second.sh"
              STDOUT "")

# The second failed with the engine's code 7 and its box naming the folder.
file(READ ${WORK}/second.status status)
file(READ ${WORK}/second.out out)
file(READ ${WORK}/second.err err)
foreach(id 63923 63924)
  execute_process(COMMAND ${DRIVER} strings ${id} OUTPUT_VARIABLE line RESULT_VARIABLE failed)
  if(failed OR NOT line MATCHES "^${id}\t([^\n]+)\n$")
    message(FATAL_ERROR "no text ${id}: ${line}")
  endif()
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" text_${id} "${CMAKE_MATCH_1}")
endforeach()
if(NOT status STREQUAL "1\n" OR NOT out STREQUAL ""
   OR NOT err MATCHES "^bvdriver publish: 7\t${text_63923}[^\n]*/shared${text_63924}\n$")
  message(FATAL_ERROR "the second run into the held folder did not fail with its box:\n"
                      "exit status ${status}standard output:\n${out}\nstandard error:\n${err}")
endif()
file(READ ${WORK}/before.txt before)
file(READ ${WORK}/after.txt after)
if(before STREQUAL "" OR NOT before STREQUAL after)
  message(FATAL_ERROR "the second run changed the folder:\nbefore\n${before}\nafter\n${after}")
endif()

# The folder holds the first tour's files alone, byte for byte those of the clean publish.
file(GLOB_RECURSE clean LIST_DIRECTORIES false RELATIVE ${WORK}/clean ${WORK}/clean/*)
file(GLOB_RECURSE shared LIST_DIRECTORIES false RELATIVE ${WORK}/shared ${WORK}/shared/*)
list(SORT clean)
list(SORT shared)
if(NOT shared STREQUAL clean)
  message(FATAL_ERROR "shared holds\n  ${shared}\nnot\n  ${clean}")
endif()
foreach(name IN LISTS clean)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/clean/${name}
                          ${WORK}/shared/${name} RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "shared/${name} differs from clean/${name}")
  endif()
endforeach()
