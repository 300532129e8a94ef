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
file(STRINGS "${CASE_DIR}/expected.txt" expected)
set(found "")
if(EXISTS "${findings}")
  file(STRINGS "${findings}" found)
endif()
list(SORT expected)
list(SORT found)
if(NOT found STREQUAL expected)
  list(JOIN expected "\n  " e)
  list(JOIN found "\n  " f)
  message(FATAL_ERROR "${name}: expected\n  ${e}\nfound\n  ${f}")
endif()
if(expected AND status EQUAL 0)
  message(FATAL_ERROR "${name}: the check found the differences but did not fail")
elseif(NOT expected AND NOT status EQUAL 0)
  message(FATAL_ERROR "${name}: the check failed on a table that agrees")
endif()
