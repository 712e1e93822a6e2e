# Unity builds: the files of a library or a test program are compiled together in batches, so
# that the headers of the standard library, the toolkit and the test framework are parsed once
# per batch instead of once per file: parsing them is most of a file's compile.
#
# The batches are written here rather than by CMake's UNITY_BUILD: CMake 3.25 includes each file
# by its absolute path, so __FILE__ (in every assertion) and the batch's own text would name the
# clone, and no other clone could take the object from the compiler cache. A batch here includes
# its files relative to the source root, which every target has on its include path.
#
# A batch is rebuilt when any of its files changes. Files of one batch share a translation unit,
# so names local to a file (anonymous namespaces, file-static functions, using-declarations,
# macros) must not meet another file's: unity_batches.py reads what each file declares at file
# level and puts files together only where nothing clashes, so that no file needs a name of
# its own for the batching's sake. It runs when CMake configures: after an edit that gives a
# file a name its batch already has, configure again (`cmake -S . -B build`; a new file does so
# anyway). Turn BV_UNITY off to build every file on its own; a file whose source property
# BV_UNITY_ALONE is set is never batched. A batch hides a missing include of a file behind its
# neighbours' includes, so bv_source_check compiles each batched file of a library on its own.
option(BV_UNITY "Compile the libraries' and test programs' files together in batches" ON)
# Four files a batch: past four, the optimiser spends more on the larger unit than the parsing
# saves, and fewer batches leave fewer jobs for many cores.
set(BV_UNITY_BATCH_SIZE 4 CACHE STRING "Most files of a library or test program in one unity batch")

# Marks a target whose sources are compiled in batches once all targets are declared.
function(bv_unity_build target)
  set_property(GLOBAL APPEND PROPERTY BV_UNITY_TARGETS ${target})
endfunction()

# Last, when every source is added (some programs add theirs after declaring the target).
function(bv_unity_sources)
  if(NOT BV_UNITY)
    return()
  endif()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/cmake/unity_batches.py)
  get_property(targets GLOBAL PROPERTY BV_UNITY_TARGETS)
  set(request "")
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(files)
    foreach(source IN LISTS sources)
      if(NOT source MATCHES "\\.cpp$")
        continue()
      endif()
      get_filename_component(full ${source} ABSOLUTE BASE_DIR ${source_dir})
      # A generated file does not exist yet when the batches are drawn up, and it is named by
      # the build folder: it stays on its own.
      string(FIND "${full}" "${PROJECT_BINARY_DIR}/" in_build)
      if(in_build EQUAL 0)
        continue()
      endif()
      # A library's file that needs what only some programs define stays on its own: in a batch
      # it would come into every program that links one of its neighbours.
      get_source_file_property(alone ${full} TARGET_DIRECTORY ${target} BV_UNITY_ALONE)
      if(alone)
        continue()
      endif()
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${full})
      list(APPEND files ${relative})
      set_source_files_properties(${full} TARGET_DIRECTORY ${target}
                                  PROPERTIES HEADER_FILE_ONLY ON)
    endforeach()
    list(LENGTH files count)
    if(count LESS 2)
      # Nothing to share: the file stays as it was.
      foreach(file IN LISTS files)
        set_source_files_properties(${PROJECT_SOURCE_DIR}/${file} TARGET_DIRECTORY ${target}
                                    PROPERTIES HEADER_FILE_ONLY OFF)
      endforeach()
      continue()
    endif()
    string(JOIN "," line ${target} ${files})
    string(APPEND request "${line}\n")
    # For bv_source_check (cmake/BvSourceCheck.cmake), which compiles a library's batched files
    # alone.
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      set_property(GLOBAL APPEND PROPERTY BV_BATCHED_LIBRARIES ${target})
      set_property(TARGET ${target} PROPERTY BV_BATCHED_SOURCES ${files})
    endif()
  endforeach()
  if(request STREQUAL "")
    return()
  endif()
  # One start of the script for every target: a start of python costs more than its reading.
  set(request_file ${PROJECT_BINARY_DIR}/unity_request.txt)
  file(CONFIGURE OUTPUT ${request_file} CONTENT "${request}" @ONLY)
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/unity_batches.py
            ${PROJECT_SOURCE_DIR} ${BV_UNITY_BATCH_SIZE} ${request_file}
    OUTPUT_VARIABLE lines OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  # One line a batch: its target, then its files, separated by commas.
  string(REPLACE "\n" ";" lines "${lines}")
  set(previous "")
  foreach(line IN LISTS lines)
    string(REPLACE "," ";" members "${line}")
    list(POP_FRONT members target)
    if(NOT target STREQUAL previous)
      set(batch 0)
      set(previous ${target})
      get_target_property(binary_dir ${target} BINARY_DIR)
    endif()
    set(text "")
    foreach(file IN LISTS members)
      string(APPEND text "#include \"${file}\"\n")
    endforeach()
    set(output ${binary_dir}/${target}_unity/batch_${batch}.cpp)
    # Written only when changed, so that a new configure rebuilds nothing.
    file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY)
    target_sources(${target} PRIVATE ${output})
    # GCC takes the files a batch includes for headers, and a header's class with a member of
    # a type from an anonymous namespace would be a fault there; in a source file it is not.
    set_source_files_properties(${output} TARGET_DIRECTORY ${target} PROPERTIES
                                COMPILE_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    math(EXPR batch "${batch} + 1")
  endforeach()
endfunction()
