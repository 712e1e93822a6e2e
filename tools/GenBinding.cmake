# bv_generate_binding(<var> <table>): runs tools/gen_binding.py on a binding table at build
# time and sets <var> to the list of files it writes under ${PROJECT_BINARY_DIR}/generated; the
# target bv_generated_<table name> writes them.
# The list is read from the generator at configure time, so a changed table reconfigures.
function(bv_generate_binding var table)
  set(generator ${PROJECT_SOURCE_DIR}/tools/gen_binding.py)
  set(out ${PROJECT_BINARY_DIR}/generated)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table} ${generator})
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${generator} --list ${table} ${out}
    OUTPUT_VARIABLE outputs OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" outputs "${outputs}")
  get_filename_component(name ${table} NAME)
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${Python3_EXECUTABLE} ${generator} ${table} ${out}
    DEPENDS ${table} ${generator}
    COMMENT "Generating element classes from ${name}"
    VERBATIM)
  # The files alone, without the library compiled from them, for what only includes them (the
  # header check).
  get_filename_component(stem ${table} NAME_WE)
  add_custom_target(bv_generated_${stem} DEPENDS ${outputs})
  set_property(GLOBAL APPEND PROPERTY BV_GENERATED_TARGETS bv_generated_${stem})
  set(${var} ${outputs} PARENT_SCOPE)
endfunction()
