# bvdriver render on the viewer fixtures: the flat picture's frame byte for byte, the Render
# results of panoramic steps (unchanged, pan only, tilt), limits, a missing picture and bad
# arguments. Run through DriverCheck.cmake.
set(images ${FIXTURES}/viewer)

# A 4 x 2 picture at its natural size in an 8 x 4 view, centred on the background.
bvdriver_case(RUN render --kind flat --image ${images}/four_by_two.bmp --size 8x4 --pan 2 --tilt 1
                  --fov 8 --out flat.ppm
              STDOUT "1\n" SAME_FILES ${images}/flat_4x2_in_8x4.ppm flat.ppm)

# First render 1, an unchanged step 0, a pan-only step 1 (re-sampled), a tilt step 1.
bvdriver_case(RUN render --kind sphere --image ${images}/sphere_64x32.bmp --size 40x30 --pan 0
                  --tilt 0 --fov 90 --step=0,0,90 --step -30,0,90 --step=-30,10,90 --out sphere.ppm
              STDOUT "1\n0\n1\n1\n" PPM sphere.ppm 40x30)

# Limits given: values outside them are clamped, the frame still draws.
bvdriver_case(RUN render --kind cylinder --image ${images}/sphere_64x32.bmp --size 32x24 --pan -180
                  --tilt 40 --fov 200 --limits=-90,90,-20,20,30,120 --out cylinder.ppm
              STDOUT "1\n" PPM cylinder.ppm 32x24)

# A file that is no picture: the viewer's box, then the failure; no frame is written.
bvdriver_case(RUN render --kind sphere --image ${images}/not_an_image.jpg --size 8x4 --pan 0
                  --tilt 0 --fov 90 --out none.ppm
              STATUS 1 STDOUT ""
              STDERR_MATCHES "\nbvdriver render: cannot load [^\n]*/not_an_image\\.jpg\n$"
              NO_FILE none.ppm)

# Bad arguments.
foreach(bad "--kind;prism" "--size;0x4" "--pan;east" "--limits=1,2,3" "--step=1,2"
            "--colour;red" "stray")
  set(arguments --kind sphere --image ${images}/sphere_64x32.bmp --size 8x4 --pan 0 --tilt 0
                --fov 90 --out none.ppm)
  list(APPEND arguments ${bad})
  bvdriver_case(RUN render ${arguments} STATUS 2 STDOUT "" NO_FILE none.ppm)
endforeach()
bvdriver_case(RUN render --kind sphere --image ${images}/sphere_64x32.bmp --size 8x4 --tilt 0
                  --fov 90 --out none.ppm
              STATUS 2 STDOUT "" STDERR_MATCHES "^bvdriver render: --pan is needed\n")
