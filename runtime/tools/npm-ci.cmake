# Installs one of the runtime's package sets from the lock when it is missing or older than the
# lock, and does nothing otherwise: a fresh build folder must not reinstall (npm ci empties
# node_modules first, under any test that is using it).
#
#   cmake -DNPM=<npm> -DRUNTIME_DIR=<runtime/> -DPACKAGES=bundler|all -P npm-ci.cmake
#
# bundler: the dependencies only (esbuild), all that bundling the runtime needs and all that
# scripts/run installs; all: with the dev dependencies too, the lint's and the tests' tools. Each
# set keeps its own stamp in node_modules, so a later install of all still finds the tools
# missing after the bundler alone was installed, and the full set serves the bundler as well.
set(lock ${RUNTIME_DIR}/package-lock.json)
set(bundler_stamp ${RUNTIME_DIR}/node_modules/.bv-installed-bundler)
set(all_stamp ${RUNTIME_DIR}/node_modules/.bv-installed-all)

# Whether the set of this stamp is installed from the lock as it stands.
function(current stamp out)
  if(EXISTS ${stamp} AND NOT ${lock} IS_NEWER_THAN ${stamp})
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

current(${all_stamp} all_current)
if(PACKAGES STREQUAL "bundler")
  current(${bundler_stamp} bundler_current)
  if(all_current OR bundler_current)
    return()
  endif()
  set(stamp ${bundler_stamp})
  set(options --omit=dev)
  set(what "the runtime's bundler")
elseif(PACKAGES STREQUAL "all")
  if(all_current)
    return()
  endif()
  set(stamp ${all_stamp})
  set(options)
  set(what "the runtime's packages and tools")
else()
  message(FATAL_ERROR "npm-ci.cmake: PACKAGES is bundler or all, not '${PACKAGES}'")
endif()

message(STATUS "Installing ${what} from the lock")
execute_process(COMMAND ${NPM} ci --no-audit --no-fund ${options}
                WORKING_DIRECTORY ${RUNTIME_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "npm ci failed (${result})")
endif()
# Newer than the lock from now on, however npm dated what it wrote.
file(TOUCH ${stamp})
