# One case of the layering check's own test: the base tree (tests/layering/base)
# with the case's files laid over it, copied under WORK_DIR at a long path with a
# space in it, as a clone may lie. The check must fail exactly when the case expects
# findings, and find exactly the lines of the case's expected.txt.
#
#   cmake -DCASE_DIR=tests/layering/cases/upward -DWORK_DIR=build/layering -P run_case.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(here "${CMAKE_CURRENT_LIST_DIR}" ABSOLUTE)
get_filename_component(name "${CASE_DIR}" NAME)
set(clone "${WORK_DIR}/${name}/a clone in a folder whose path is long and has spaces in it")
file(REMOVE_RECURSE "${WORK_DIR}/${name}")
file(COPY "${here}/base/src" "${here}/base/layers.txt" DESTINATION "${clone}")
# The case's own files replace the base's whatever their times (file(COPY) would
# keep a file of the same name and time, as a fresh clone gives every file).
file(GLOB_RECURSE overlay RELATIVE "${CASE_DIR}" "${CASE_DIR}/*")
list(REMOVE_ITEM overlay expected.txt)
foreach(item IN LISTS overlay)
  get_filename_component(folder "${clone}/${item}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${CASE_DIR}/${item}" "${clone}/${item}")
endforeach()

execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${clone}/src" "-DTABLE=${clone}/layers.txt"
          "-DFINDINGS=${clone}/findings.txt" -P "${here}/../../tools/check_layers.cmake"
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)

include("${here}/expect_findings.cmake")
ostil_expect_findings("${name}" "${CASE_DIR}/expected.txt" "${clone}/findings.txt" "${status}" "the breaks" "a clean tree")
