# The layering test: every folder of SOURCE_DIR (src/) includes only the folders its
# layer may, and only a Qt layer includes or links Qt. TABLE has one line per layer,
# written when configuring:
#
#   layer|allowed,folders|TRUE or FALSE (a Qt layer)|linked,libraries
#
# A folder that is no layer yet is held to no Qt at all. Each finding is printed on a
# line of its own and, when FINDINGS names a file, written there one per line; the
# script then fails.
#
#   cmake -DSOURCE_DIR=src -DTABLE=build/ostil_layers.txt [-DFINDINGS=out.txt] -P tools/check_layers.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/OstilIncludeRules.cmake)

get_filename_component(root "${SOURCE_DIR}" ABSOLUTE)
file(STRINGS "${TABLE}" rows)
set(problems "")
set(known "")
foreach(row IN LISTS rows)
  ostil_layer_row("${row}" layer allowed qt links)
  if(NOT layer)
    continue()
  endif()
  list(APPEND known "${layer}")
  file(GLOB files "${root}/${layer}/*.cpp" "${root}/${layer}/*.h")
  ostil_check_includes("${root}" "${layer}" "${allowed}" "${qt}" "${files}" problems)
  ostil_check_links("${layer}" "${qt}" "${links}" problems)
endforeach()

file(GLOB entries RELATIVE "${root}" "${root}/*")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${root}/${entry}" AND NOT entry IN_LIST known)
    file(GLOB_RECURSE files "${root}/${entry}/*.cpp" "${root}/${entry}/*.h")
    # Any folder may be included from here; only Qt is refused.
    ostil_check_includes("${root}" "${entry}" "${entries}" FALSE "${files}" problems)
  endif()
endforeach()

list(REMOVE_ITEM problems "")
list(SORT problems)
if(DEFINED FINDINGS)
  string(REPLACE ";" "\n" text "${problems}")
  file(WRITE "${FINDINGS}" "${text}")
endif()
foreach(problem IN LISTS problems)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${problem}")
endforeach()
list(LENGTH problems count)
if(count GREATER 0)
  message(FATAL_ERROR "${count} breaks of the layering")
endif()
