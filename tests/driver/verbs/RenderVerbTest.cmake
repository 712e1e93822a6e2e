# bvdriver render on the viewer fixtures: the flat picture's frame byte for byte, the Render
# results of panoramic steps (unchanged, pan only, tilt) and a missing picture.
# Needs DRIVER, FIXTURES and WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(images ${FIXTURES}/viewer)

function(expect_run expected_status expected_output)
  execute_process(COMMAND ${DRIVER} render ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors)
  if(NOT status EQUAL expected_status OR NOT output STREQUAL expected_output)
    message(FATAL_ERROR "render ${ARGN}\nstatus ${status}, output:\n${output}\n${errors}")
  endif()
endfunction()

# A 4 x 2 picture at its natural size in an 8 x 4 view, centred on the background.
expect_run(0 "1\n" --kind flat --image ${images}/four_by_two.bmp --size 8x4 --pan 2 --tilt 1 --fov 8
           --out ${WORK}/flat.ppm)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/flat.ppm ${images}/flat_4x2_in_8x4.ppm
                RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "flat frame differs from ${images}/flat_4x2_in_8x4.ppm")
endif()

# First render 1, an unchanged step 0, a pan-only step 1 (re-sampled), a tilt step 1.
expect_run(0 "1\n0\n1\n1\n" --kind sphere --image ${images}/sphere_64x32.bmp --size 40x30 --pan 0 --tilt 0
           --fov 90 --step=0,0,90 --step -30,0,90 --step=-30,10,90 --out ${WORK}/sphere.ppm)
file(SIZE ${WORK}/sphere.ppm size)
if(NOT size EQUAL 3613)
  message(FATAL_ERROR "sphere frame has ${size} bytes, not 13 + 40 * 30 * 3")
endif()

# Limits given: values outside them are clamped, the frame still draws.
expect_run(0 "1\n" --kind cylinder --image ${images}/sphere_64x32.bmp --size 32x24 --pan -180 --tilt 40
           --fov 200 --limits=-90,90,-20,20,30,120 --out ${WORK}/cylinder.ppm)

# A file that is no picture, and bad arguments.
expect_run(1 "cannot load ${images}/not_an_image.jpg\n" --kind sphere --image ${images}/not_an_image.jpg
           --size 8x4 --pan 0 --tilt 0 --fov 90 --out ${WORK}/none.ppm)
expect_run(2 "" --kind prism --image ${images}/sphere_64x32.bmp --size 8x4 --pan 0 --tilt 0 --fov 90
           --out ${WORK}/none.ppm)
