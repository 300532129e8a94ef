# ostilctl never builds a main window: its layer (cli) may neither include the
# window core's headers nor link its library, so no command can construct one.
# With layering.IncludesFollowTheLayers holding every include to the table, the
# table's cli row says it all.
#
#   cmake -DTABLE=build/ostil_layers.txt -P check_ostilctl_has_no_window.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/OstilIncludeRules.cmake)

file(STRINGS "${TABLE}" rows)
set(found FALSE)
foreach(row IN LISTS rows)
  ostil_layer_row("${row}" layer allowed qt links)
  if(NOT layer STREQUAL "cli")
    continue()
  endif()
  set(found TRUE)
  string(REPLACE "," ";" allowed "${allowed}")
  string(REPLACE "," ";" links "${links}")
  foreach(window IN ITEMS mainwindow gui)
    if(window IN_LIST allowed)
      message(FATAL_ERROR "ostilctl's layer may include ${window}/: it could build a main window")
    endif()
    if("ostil_${window}" IN_LIST links)
      message(FATAL_ERROR "ostilctl's layer links ostil_${window}: it could build a main window")
    endif()
  endforeach()
  if(NOT "document" IN_LIST allowed)
    message(FATAL_ERROR "ostilctl's layer does not build on the door-phone document")
  endif()
endforeach()
if(NOT found)
  message(FATAL_ERROR "no row for the cli layer in ${TABLE}")
endif()
