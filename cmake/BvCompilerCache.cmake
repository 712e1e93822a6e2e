# The compiler cache, when the machine has one: a second build of the same sources (another
# clone, another build folder, the next CI run) takes the objects from it. Never required; a
# launcher other than the cache given on the command line is kept.
#
# The precompiled headers are cached only under this sloppiness (the compilers check the
# header's macros and time stamps themselves). With the base folder at the source root, ccache
# writes the paths below it relative to the build folder, so clones in other folders share
# objects; a CCACHE_BASEDIR of the environment is kept.
find_program(BV_CCACHE ccache)
if(BV_CCACHE)
  set(bv_ccache_base "$ENV{CCACHE_BASEDIR}")
  if(bv_ccache_base STREQUAL "")
    set(bv_ccache_base ${PROJECT_SOURCE_DIR})
  endif()
  set(bv_ccache_launcher env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_BASEDIR=${bv_ccache_base} ${BV_CCACHE})
  foreach(lang C CXX)
    if(NOT CMAKE_${lang}_COMPILER_LAUNCHER
       OR CMAKE_${lang}_COMPILER_LAUNCHER MATCHES "^([^;]*/)?ccache$")
      set(CMAKE_${lang}_COMPILER_LAUNCHER ${bv_ccache_launcher} CACHE STRING
          "Compiler launcher (the compiler cache, when found)" FORCE)
    endif()
  endforeach()
  # With debug information (the Clang builds keep line tables) the objects name the folder they
  # were built in, so ccache hashes the build folder too and no other clone shares them; written
  # as "." the folder drops out of the objects and, with it, out of the hash. Builds without
  # debug information keep their commands as they were, and with them their cached objects.
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-fdebug-prefix-map=${CMAKE_BINARY_DIR}=.>)
endif()
