# The layering test: every folder of SOURCE_DIR (src/) includes only the folders its
# layer may (TABLE: one "layer:allowed,folders:qt" line per layer, written when
# configuring), and no folder but a Qt layer includes Qt. A folder that is no layer
# yet is held to no Qt at all.
#
#   cmake -DSOURCE_DIR=src -DTABLE=build/ostil_layers.txt -P tools/check_layers.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/OstilIncludeRules.cmake)

file(STRINGS ${TABLE} rows)
set(problems "")
set(known "")
foreach(row ${rows})
  string(REPLACE ":" ";" fields "${row}")
  list(GET fields 0 layer)
  list(GET fields 1 allowed)
  list(GET fields 2 qt)
  string(REPLACE "," ";" allowed "${allowed}")
  list(APPEND known ${layer})
  file(GLOB files ${SOURCE_DIR}/${layer}/*.cpp ${SOURCE_DIR}/${layer}/*.h)
  ostil_check_includes("${layer}" "${allowed}" "${qt}" "${files}" found)
  string(APPEND problems "${found}")
endforeach()

file(GLOB entries RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(entry ${entries})
  list(FIND known ${entry} at)
  if(IS_DIRECTORY ${SOURCE_DIR}/${entry} AND at EQUAL -1)
    file(GLOB_RECURSE files ${SOURCE_DIR}/${entry}/*.cpp ${SOURCE_DIR}/${entry}/*.h)
    # Any folder may be included from here; only Qt is refused.
    ostil_check_includes("${entry}" "${entries}" FALSE "${files}" found)
    string(APPEND problems "${found}")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes that break the layering:\n${problems}")
endif()
message(STATUS "Every include follows the layers")
