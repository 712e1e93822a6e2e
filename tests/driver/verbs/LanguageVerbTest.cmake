# Runs bvdriver language against a scratch program folder:
#   cmake -DDRIVER=... -DFIXTURES=... -DWORK=... -P LanguageVerbTest.cmake
# A German user with German.dll present gets it, and both keys of language.ini record row 47;
# a stored choice whose library is missing falls back to English (33); without any library the
# verb fails with the EM060 text.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/language)
file(COPY ${FIXTURES}/core/language/English.dll ${FIXTURES}/core/language/German.dll
     DESTINATION ${WORK}/language)

function(run_verb expected_output expected_status)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LC_ALL --unset=LC_MESSAGES
                          LANG=de_DE.UTF-8 ${DRIVER} language ${WORK}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "status ${status}, expected ${expected_status}: ${out}${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "${expected_output}")
    message(FATAL_ERROR "output '${out}${err}' does not match '${expected_output}'")
  endif()
endfunction()

function(expect_ini expected)
  file(READ ${WORK}/language/language.ini ini)
  if(NOT ini STREQUAL expected)
    message(FATAL_ERROR "language.ini is '${ini}', expected '${expected}'")
  endif()
endfunction()

run_verb("^German.dll\t47\n$" 0)
expect_ini("[startup]\nstartup=47\nlaststartup=47\n")

file(WRITE ${WORK}/language/language.ini "[startup]\nstartup=43\nlaststartup=47\n")
run_verb("^English.dll\t33\n$" 0)
expect_ini("[startup]\nstartup=33\nlaststartup=33\n")

file(REMOVE ${WORK}/language/English.dll ${WORK}/language/German.dll)
run_verb("Language: EM060: Fail to start Brimvale because the resource file of language is lost" 1)
expect_ini("[startup]\nstartup=33\nlaststartup=33\n")
file(REMOVE_RECURSE ${WORK})
