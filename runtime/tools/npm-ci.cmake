# Installs the runtime's packages from the lock when node_modules is missing or older than the
# lock, and does nothing otherwise: a fresh build folder must not reinstall (npm ci empties
# node_modules first, under any test that is using it).
#
#   cmake -DNPM=<npm> -DRUNTIME_DIR=<runtime/> -P npm-ci.cmake
set(lock ${RUNTIME_DIR}/package-lock.json)
set(installed ${RUNTIME_DIR}/node_modules/.package-lock.json)
if(EXISTS ${installed} AND NOT ${lock} IS_NEWER_THAN ${installed})
  return()
endif()
message(STATUS "Installing the runtime's packages from the lock")
execute_process(COMMAND ${NPM} ci --no-audit --no-fund
                WORKING_DIRECTORY ${RUNTIME_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "npm ci failed (${result})")
endif()
# Newer than the lock from now on, however npm dated it.
file(TOUCH ${installed})
