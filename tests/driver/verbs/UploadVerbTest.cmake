# bvdriver upload: the minimal project published into a folder and sent to a real FTP server
# (tests/support/ftp_server.py, started around each run on a port of its choosing), the server's
# tree then equal to the folder; a user with a password file into a folder that is created; the
# server refusing folders or the login; local entries that are no plain names or no regular
# files; a server that cannot rename or refuses a rename for now, or every write of a name; a
# server whose listings never end; a server taking the active
# data connection from another address
# (tests/support/ftp_hostile_server.py); bad arguments. Run through DriverCheck.cmake.
set(fixtures ${FIXTURES}/publish/driver)
set(server_script ${FIXTURES}/../support/ftp_server.py)
set(hostile_script ${FIXTURES}/../support/ftp_hostile_server.py)
set(driver ${DRIVER})

# Fails unless the two folders hold the same files (relative paths) with the same bytes.
function(expect_same_tree expected written)
  file(GLOB_RECURSE a LIST_DIRECTORIES false RELATIVE ${expected} ${expected}/*)
  file(GLOB_RECURSE b LIST_DIRECTORIES false RELATIVE ${written} ${written}/*)
  list(SORT a)
  list(SORT b)
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "${written} holds\n  ${b}\nnot\n  ${a}")
  endif()
  foreach(file IN LISTS a)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${expected}/${file} ${written}/${file}
                    RESULT_VARIABLE different)
    if(different)
      message(FATAL_ERROR "${written}/${file} differs from ${expected}/${file}")
    endif()
  endforeach()
endfunction()

# The driver run inside a server over ROOT with the arguments after it (a mode, a login).
macro(serve root)
  file(REMOVE_RECURSE ${WORK}/${root})
  file(MAKE_DIRECTORY ${WORK}/${root})
  file(REMOVE ${WORK}/${root}.log)
  set(DRIVER /usr/bin/python3 ${server_script} --root ${WORK}/${root} --log ${WORK}/${root}.log
      ${ARGN} --run -- ${driver})
endmacro()

# The same over the hostile server in a mode of its own.
macro(serve_hostile root mode)
  file(REMOVE_RECURSE ${WORK}/${root})
  file(MAKE_DIRECTORY ${WORK}/${root})
  file(REMOVE ${WORK}/${root}.log)
  set(DRIVER /usr/bin/python3 ${hostile_script} --root ${WORK}/${root} --log ${WORK}/${root}.log
      --mode ${mode} --run -- ${driver})
endmacro()

# Fails when a file below the folder holds the text.
function(expect_nowhere text folder)
  file(GLOB_RECURSE files LIST_DIRECTORIES false ${folder}/*)
  foreach(file IN LISTS files)
    file(READ ${file} bytes)
    if(bytes MATCHES "${text}")
      message(FATAL_ERROR "${file} holds ${text}")
    endif()
  endforeach()
endfunction()

function(box_text id out)
  execute_process(COMMAND ${driver} strings ${id} OUTPUT_VARIABLE line RESULT_VARIABLE failed)
  if(failed OR NOT line MATCHES "^${id}\t([^\n]+)\n$")
    message(FATAL_ERROR "no text ${id}: ${line}")
  endif()
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" text "${CMAKE_MATCH_1}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
box_text(62835 upload_failed)
box_text(62837 connect_failed)

file(MAKE_DIRECTORY ${WORK}/project)
bvdriver_case(COPY ${fixtures}/minimal.vtp project/tour.vtp
                   ${FIXTURES}/viewer/sphere_64x32.bmp project/pano.bmp
              RUN publish project/tour.vtp out/tour.html STDOUT "")

# Anonymous into the root: the tree byte for byte over active data connections; DIR stays.
serve(root)
bvdriver_case(RUN upload out 127.0.0.1:{port} / STDOUT "")
expect_same_tree(${WORK}/out ${WORK}/root)
file(READ ${WORK}/root.log log)
if(NOT log MATCHES "\n(EPRT|PORT) " OR log MATCHES "PASV|EPSV" OR log MATCHES "MKD /\n")
  message(FATAL_ERROR "not active data, or folders made in the root:\n${log}")
endif()

# A user and a password file (its line end not part of it) into /pub/tours, made on the way.
file(WRITE ${WORK}/password.txt "pa55 word\r\nsecond line\n")
serve(user --user tours --password "pa55 word")
bvdriver_case(RUN upload out ftp://127.0.0.1:{port} /pub/tours --user tours
                  --password-file password.txt STDOUT "")
expect_same_tree(${WORK}/out ${WORK}/user/pub/tours)
file(READ ${WORK}/user.log log)
if(log MATCHES "pa55" OR NOT log MATCHES "MKD /pub\nCWD /pub/tours\nMKD /pub/tours\n")
  message(FATAL_ERROR "the password in the log, or folders not made:\n${log}")
endif()

# The server's refusals: the code and the job's box, the reply code of the failed MKD alone on
# standard output.
serve(nomkd --mode deny-mkd)
bvdriver_case(RUN upload out 127.0.0.1:{port} /pub STATUS 1 STDOUT "550\n"
              STDERR_MATCHES "^bvdriver upload: 1\t${upload_failed}\n$")
serve(refused --user tours --password right)
bvdriver_case(RUN upload out 127.0.0.1:{port} / --user tours --password-file password.txt
              STATUS 1 STDOUT "" STDERR_MATCHES "^bvdriver upload: 6\t${connect_failed}\n$")
serve(unread)
bvdriver_case(RUN upload out 127.0.0.1:{port}:1 / STATUS 1 STDOUT ""
              STDERR_MATCHES "^bvdriver upload: 5\t${connect_failed}\n$")

# Entries of DIR that are no plain names are refused before anything of them is read or sent:
# "..\..\s.txt" would read the file two levels up and store it above REMOTE. Links and FIFOs
# are passed over, without waiting on the FIFO or sending what a link points to.
file(REMOVE_RECURSE ${WORK}/deep)
file(WRITE ${WORK}/deep/s.txt "outside")
file(WRITE ${WORK}/deep/er/names/a.txt "a")
execute_process(COMMAND /bin/sh -c "printf named > '..\\..\\s.txt'"
                WORKING_DIRECTORY ${WORK}/deep/er/names RESULT_VARIABLE failed)
file(GLOB named ${WORK}/deep/er/names/*s.txt)
if(failed OR NOT named MATCHES "[\\]s\\.txt$")
  message(FATAL_ERROR "no file named ..\\..\\s.txt: ${named}")
endif()
serve(names)
bvdriver_case(RUN upload deep/er/names 127.0.0.1:{port} /in STATUS 1 STDOUT ""
              STDERR_MATCHES "^bvdriver upload: 3\t${upload_failed}\n$")
expect_nowhere(outside ${WORK}/names)
expect_nowhere(named ${WORK}/names)

file(REMOVE_RECURSE ${WORK}/kinds)
file(WRITE ${WORK}/kinds/a.txt "a")
file(WRITE ${WORK}/kinds_sent/a.txt "a")
file(WRITE ${WORK}/elsewhere/secret.txt "outside")
file(CREATE_LINK ${WORK}/elsewhere/secret.txt ${WORK}/kinds/file-link SYMBOLIC)
file(CREATE_LINK ${WORK}/elsewhere ${WORK}/kinds/folder-link SYMBOLIC)
execute_process(COMMAND mkfifo ${WORK}/kinds/fifo RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "no FIFO made")
endif()
serve(kinds_server)
bvdriver_case(RUN upload kinds 127.0.0.1:{port} /in STDOUT "")
expect_same_tree(${WORK}/kinds_sent ${WORK}/kinds_server/in)

# A server that cannot rename: the files go up under their own names, which stderr says in one
# line; a passing refusal of the rename fails the upload with no such line.
serve(norename --reply RNFR:502:always)
bvdriver_case(RUN upload out 127.0.0.1:{port} / STDOUT ""
              STDERR_MATCHES "^the server cannot rename: files are stored under their own names\n$")
expect_same_tree(${WORK}/out ${WORK}/norename)
serve(busy --reply RNTO:450:always)
bvdriver_case(RUN upload out 127.0.0.1:{port} / STATUS 1 STDOUT ""
              STDERR_MATCHES "^bvdriver upload: 3\t${upload_failed}\n$")

# A server that takes no rename into tour.html and no store of it, over its earlier copy: the
# upload fails with both copies kept under the upload's own names, which stderr names.
serve(kept --mode rnto-no-replace --reply "RNTO:553:always:^/tour\\.html$"
      --reply "STOR:553:always:^/tour\\.html$")
file(WRITE ${WORK}/kept/tour.html "earlier")
set(own "[0-9a-z][0-9a-z][0-9a-z][0-9a-z][0-9a-z][0-9a-z][0-9a-z][0-9a-z]")
bvdriver_case(RUN upload out 127.0.0.1:{port} / STATUS 1 STDOUT ""
              STDERR_MATCHES "^bvdriver upload: 3\t${upload_failed}\nkept: /\\.tour\\.html\\.${own}\\.bv-old \\(earlier copy\\), /\\.tour\\.html\\.${own}\\.bv-part \\(new copy\\) of /tour\\.html\n$")
file(GLOB kept ${WORK}/kept/.tour.html.*.bv-old)
if(NOT kept)
  message(FATAL_ERROR "no aside copy of tour.html kept")
endif()
file(READ ${kept} bytes)
if(NOT bytes STREQUAL "earlier")
  message(FATAL_ERROR "the aside copy holds ${bytes}")
endif()

# A server whose listings never end: each folder's is cut off at its bound, its sweep skipped,
# one stderr line each, the root's last; the upload is done.
serve(endless --mode endless-mlsd)
set(unswept "passed its bound: its leftovers were not swept\n")
bvdriver_case(RUN upload out 127.0.0.1:{port} / STDOUT ""
              STDERR_MATCHES "^(the listing of /[^\n]+ ${unswept})*the listing of / ${unswept}$")
expect_same_tree(${WORK}/out ${WORK}/endless)

# A server connecting to the active data port from 127.0.0.2: the connection is closed unread.
serve_hostile(foreign foreign-data)
bvdriver_case(RUN upload out 127.0.0.1:{port} / STATUS 1 STDOUT ""
              STDERR_MATCHES "^bvdriver upload: 3\t${upload_failed}\n$")
file(READ ${WORK}/foreign.log log)
if(NOT log MATCHES "\nDATA 0\n" OR log MATCHES "DATA [1-9]")
  message(FATAL_ERROR "the server received data:\n${log}")
endif()

# Bad arguments.
set(DRIVER ${driver})
bvdriver_case(RUN upload out 127.0.0.1 STATUS 2 STDOUT "")
bvdriver_case(RUN upload missing 127.0.0.1 / STATUS 2 STDOUT "")
bvdriver_case(RUN upload out 127.0.0.1 / --password-file missing.txt STATUS 2 STDOUT "")
bvdriver_case(RUN upload out 127.0.0.1 / --proxy 127.0.0.1 STATUS 2 STDOUT "")
if(NOT IS_DIRECTORY ${WORK}/out)
  message(FATAL_ERROR "the uploaded folder is gone")
endif()
