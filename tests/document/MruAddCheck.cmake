# Copies CONFIG into WORK, runs bvdriver mru-add on the copy with PROJECT (relative to WORK),
# and checks the exit status, the printed text and, when EXPECTED is given, the bytes written.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
configure_file(${CONFIG} ${WORK}/config.xml COPYONLY)
execute_process(COMMAND ${DRIVER} mru-add ${WORK}/config.xml ${WORK}/${PROJECT}
  RESULT_VARIABLE status OUTPUT_VARIABLE output)
if(NOT status EQUAL ${STATUS})
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}; output: ${output}")
endif()
if(DEFINED TEXT AND NOT output MATCHES "${TEXT}")
  message(FATAL_ERROR "output '${output}' does not match '${TEXT}'")
endif()
if(DEFINED EXPECTED)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${WORK}/config.xml
    RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    file(READ ${WORK}/config.xml written)
    message(FATAL_ERROR "config.xml is not as expected:\n${written}")
  endif()
endif()
