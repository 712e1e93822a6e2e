# bvdriver view on the viewer fixtures: the viewer's own frame byte for byte, the strip and the
# marks drawn into it, drags and clicks on the virtual clock in the order given, the boxes and
# bad arguments. Run through DriverCheck.cmake.
set(images ${FIXTURES}/viewer)
set(sphere --image ${images}/sphere_64x32.bmp --kind sphere --pan 0 --tilt 0 --fov 90)

function(_view_files_differ a b)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${a} ${WORK}/${b}
                  RESULT_VARIABLE different OUTPUT_QUIET ERROR_QUIET)
  if(different EQUAL 0)
    message(FATAL_ERROR "${a} and ${b} are the same frame")
  endif()
endfunction()

# Viewer option 1 fits a flat picture by the viewer's width: the 4 x 2 picture at its natural
# size in an 8 x 4 view, the frame the flat renderer draws; the view comes back in pixels.
bvdriver_case(RUN view --image ${images}/four_by_two.bmp --kind flat --size 8x4 --pan 2 --tilt 1
                  --fov 8 --viewer-option 1 --no-strip --out flat.ppm
              STDOUT "2 1 8\n" SAME_FILES ${images}/flat_4x2_in_8x4.ppm flat.ppm)
# With the strip its lower rows cover the frame.
bvdriver_case(RUN view --image ${images}/four_by_two.bmp --kind flat --size 8x4 --pan 2 --tilt 1
                  --fov 8 --viewer-option 1 --out strip.ppm
              STDOUT "2 1 8\n" PPM strip.ppm 8x4)
_view_files_differ(flat.ppm strip.ppm)

# A hotspot mark is drawn into the presented frame.
bvdriver_case(RUN view ${sphere} --size 120x90 --no-strip --out bare.ppm STDOUT "0 0 90\n"
              PPM bare.ppm 120x90)
bvdriver_case(RUN view ${sphere} --size 120x90 --no-strip --hotspot "32,16,hall, east"
                  --out marked.ppm
              STDOUT "0 0 90\n" PPM marked.ppm 120x90)
_view_files_differ(bare.ppm marked.ppm)

# Drags from the centre of a 400 px wide view: 4 px stays still, 5 px moves, half the width
# pans pi/8 a second (0.99 s of it: the first step counts 10 ms); dragging up tilts up.
bvdriver_case(RUN view ${sphere} --size 400x300 --drag 4,-4,1000 --out still.ppm
              STDOUT "0 0 90\n" PPM still.ppm 400x300)
bvdriver_case(RUN view ${sphere} --size 400x300 --drag 5,0,1000 --out five.ppm
              STDOUT_MATCHES "^0\\.5[0-9]* 0 90\n$")
bvdriver_case(RUN view ${sphere} --size 400x300 --drag 200,0,1000 --out half.ppm
              STDOUT "22.275 0 90\n")
bvdriver_case(RUN view ${sphere} --size 400x300 --drag 0,-100,500 --out up.ppm
              STDOUT_MATCHES "^0 [1-9][0-9.]* 90\n$")

# The actions run in the order given: pan right, let time pass, stop; the other way round the
# stop comes first and the pan has no time to move.
bvdriver_case(RUN view ${sphere} --size 400x300 --click 244,290 --wait 1000 --click 316,290
                  --wait 500 --out right.ppm
              STDOUT_MATCHES "^[1-9][0-9.]* 0 90\n$")
bvdriver_case(RUN view ${sphere} --size 400x300 --click 316,290 --wait 1000 --click 244,290
                  --out stopped.ppm
              STDOUT "0 0 90\n")

# Boxes: a missing picture, a file that is no picture, a view without a frame. Each box is
# written as it is shown; no frame is written and nothing printed.
bvdriver_case(RUN view --image ${images}/gone.bmp --kind sphere --size 8x4 --pan 0 --tilt 0
                  --fov 90 --out none.ppm
              STATUS 1 STDOUT ""
              STDERR_MATCHES "^bvdriver view: The picture [^\n]*gone\\.bmp cannot be found\\.\nbvdriver view: no view: the viewer showed a box\n$"
              NO_FILE none.ppm)
bvdriver_case(RUN view --image ${images}/not_an_image.jpg --kind sphere --size 8x4 --pan 0
                  --tilt 0 --fov 90 --out none.ppm
              STATUS 1 STDOUT ""
              STDERR_MATCHES "^bvdriver view: The picture [^\n]*not_an_image\\.jpg cannot be shown"
              NO_FILE none.ppm)
bvdriver_case(RUN view ${sphere} --size 0x80 --out none.ppm
              STATUS 1 STDOUT ""
              STDERR_MATCHES "^bvdriver view: The viewer has not enough memory for its picture\\."
              NO_FILE none.ppm)

# Bad arguments.
foreach(bad "--kind;prism" "--size;8" "--pan;east" "--limits=1,2,3" "--viewer-option;1.5"
            "--hotspot;1,2" "--hotspot;a,2,door" "--drag;1,2" "--drag;1,2,-5" "--click;1"
            "--click;1,2.5" "--wait;-1" "--wait;soon" "--no-strip=1" "--colour;red" "stray")
  bvdriver_case(RUN view ${sphere} --size 8x4 --out none.ppm ${bad}
                STATUS 2 STDOUT "" NO_FILE none.ppm)
endforeach()
bvdriver_case(RUN view ${sphere} --size 8x4 STATUS 2 STDOUT ""
              STDERR_MATCHES "^bvdriver view: --out is needed\n")
