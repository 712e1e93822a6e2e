# A FIFO where a verb reads a file: the read is refused at once with the ordinary read error
# instead of waiting for a writer that never comes. Run through DriverCheck.cmake.
execute_process(COMMAND mkfifo ${WORK}/input.fifo ${WORK}/config.xml RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "mkfifo failed: ${made}")
endif()

bvdriver_case(RUN xml-resave input.fifo out.xml TIMEOUT 20 STATUS 1 STDOUT "" NO_FILE out.xml)
bvdriver_case(RUN convert input.fifo out.jpg 80 TIMEOUT 20 STATUS 1 STDOUT "" NO_FILE out.jpg)
bvdriver_case(RUN mru-add config.xml c.vtp TIMEOUT 20 STATUS 1 STDOUT ""
              STDERR_MATCHES "^bvdriver mru-add: EM057: ")
