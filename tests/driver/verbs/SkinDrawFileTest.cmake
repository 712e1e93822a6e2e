# bvdriver skin-draw --skin on window sizes a file may hold: the fixture skin with its window
# resized in a copy. A window of no height draws an empty picture; one too large to draw fails
# and writes nothing rather than an empty picture.
file(MAKE_DIRECTORY ${WORK}/pattern)
file(COPY ${FIXTURES}/driver/skin/pattern/pattern.bmp DESTINATION ${WORK}/pattern)
file(READ ${FIXTURES}/driver/skin/pattern.sk skin)

function(write_resized name width height)
  string(REPLACE "<Width>64</Width>\n        <Height>32</Height>"
                 "<Width>${width}</Width>\n        <Height>${height}</Height>" resized "${skin}")
  if(resized STREQUAL skin)
    message(FATAL_ERROR "the fixture's window size is not where the scenario expects it")
  endif()
  file(WRITE ${WORK}/${name} "${resized}")
endfunction()

write_resized(flat.sk 64 0)
bvdriver_case(RUN skin-draw --skin flat.sk --out flat.ppm STDOUT "" PPM flat.ppm 0x0)

write_resized(huge.sk 100000 100000)
bvdriver_case(RUN skin-draw --skin huge.sk --out huge.ppm STATUS 1 STDOUT ""
              STDERR_MATCHES "^bvdriver skin-draw: the skin does not draw\n$" NO_FILE huge.ppm)
