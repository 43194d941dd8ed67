# The help pages (one folder per language) go next to the program as "help", where the program looks
# for them first; a build run from the source tree falls back to resources/help itself.
# Included by app/CMakeLists.txt (the program's folder); the help system itself is parmix_ui's.
set(parmix_help_source ${PROJECT_SOURCE_DIR}/resources/help)
set(parmix_help_output ${CMAKE_CURRENT_BINARY_DIR}/help)
file(GLOB_RECURSE parmix_help_files CONFIGURE_DEPENDS ${parmix_help_source}/*.html ${parmix_help_source}/*.css)
set(parmix_help_stamp ${CMAKE_CURRENT_BINARY_DIR}/help.stamp)
add_custom_command(
  OUTPUT ${parmix_help_stamp}
  COMMAND ${CMAKE_COMMAND} -E remove_directory ${parmix_help_output}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${parmix_help_output}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${parmix_help_source} ${parmix_help_output}
  COMMAND ${CMAKE_COMMAND} -E remove -f ${parmix_help_output}/Help.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${parmix_help_stamp}
  DEPENDS ${parmix_help_files}
  COMMENT "Copying the help pages next to the program"
  VERBATIM)
add_custom_target(parmix_help DEPENDS ${parmix_help_stamp})
add_dependencies(parmix_ui parmix_help)
target_compile_definitions(parmix_ui PRIVATE PARMIX_HELP_SOURCE_DIR="${parmix_help_source}")
