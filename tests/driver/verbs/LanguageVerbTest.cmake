# bvdriver language against a scratch program folder (the work folder; see DriverCheck.cmake).
# A German user with German.dll present gets it, and both keys of language.ini record row 47;
# a stored choice whose library is missing falls back to English (33); without any library the
# verb fails with the EM060 text and leaves language.ini alone.
file(MAKE_DIRECTORY ${WORK}/language)
file(COPY ${FIXTURES}/core/language/English.dll ${FIXTURES}/core/language/German.dll
     DESTINATION ${WORK}/language)
set(german_user UNSET_ENV LC_ALL LC_MESSAGES ENV LANG=de_DE.UTF-8)

bvdriver_case(RUN language ${WORK} ${german_user} STDOUT "German.dll\t47\n"
              FILE_TEXT language/language.ini "[startup]\nstartup=47\nlaststartup=47\n")

file(WRITE ${WORK}/language/language.ini "[startup]\nstartup=43\nlaststartup=47\n")
bvdriver_case(RUN language ${WORK} ${german_user} STDOUT "English.dll\t33\n"
              FILE_TEXT language/language.ini "[startup]\nstartup=33\nlaststartup=33\n")

file(REMOVE ${WORK}/language/English.dll ${WORK}/language/German.dll)
bvdriver_case(RUN language ${WORK} ${german_user} STATUS 1 STDOUT ""
              STDERR_MATCHES "^bvdriver language: EM060: Fail to start Brimvale because the resource file of language is lost"
              FILE_TEXT language/language.ini "[startup]\nstartup=33\nlaststartup=33\n")
