# One case of the doc-table check's own test: the case's ARCHITECTURE.md and
# layers.txt must give exactly the lines of its expected.txt, and fail when any.
#
#   cmake -DCASE_DIR=tests/layering/doc_cases/faults -DWORK_DIR=build/layering -P run_doc_case.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(name "${CASE_DIR}" NAME)
set(findings "${WORK_DIR}/doc_${name}_findings.txt")
file(REMOVE "${findings}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DDOC=${CASE_DIR}/ARCHITECTURE.md" "-DTABLE=${CASE_DIR}/layers.txt"
          "-DFINDINGS=${findings}" -P "${CMAKE_CURRENT_LIST_DIR}/check_doc_layers.cmake"
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
include("${CMAKE_CURRENT_LIST_DIR}/expect_findings.cmake")
ostil_expect_findings("${name}" "${CASE_DIR}/expected.txt" "${findings}" "${status}" "the differences" "a table that agrees")
