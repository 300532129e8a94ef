# The layering rules, shared by the configure-time check (OstilLayers.cmake) and
# the test (tools/check_layers.cmake). Each finding is one line of our own:
# "<file relative to the source root>: <what is wrong>".
#
# ostil_check_includes(root layer "allowed;folders" qt "files" out): appends to out
# one line per include that reaches a folder of root outside `allowed` (written as
# "folder/..." or as a relative path such as "../folder/..."), or that reaches out
# of root, or that names a Qt header when qt is false.
function(ostil_check_includes root layer allowed qt files out)
  set(found "")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH shown "${root}" "${file}")
    get_filename_component(here "${file}" DIRECTORY)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(included "${CMAKE_MATCH_1}")
        # A relative include is taken from the file's own folder; any other from the root.
        if(included MATCHES "^\\.")
          get_filename_component(target "${here}/${included}" ABSOLUTE)
        elseif(included MATCHES "/")
          get_filename_component(target "${root}/${included}" ABSOLUTE)
        else()
          continue()  # a header of the file's own folder
        endif()
        file(RELATIVE_PATH inside "${root}" "${target}")
        if(inside MATCHES "^\\.\\./")
          list(APPEND found "${shown}: includes ${included}, outside the source tree")
        elseif(inside MATCHES "^([^/]+)/")
          set(folder "${CMAKE_MATCH_1}")
          if(NOT folder IN_LIST allowed)
            list(APPEND found "${shown}: includes ${folder}/, above or beside its layer ${layer}")
          endif()
        endif()
      elseif(NOT qt AND line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*|qt[a-z]*)[/>.]")
        list(APPEND found "${shown}: includes Qt (${CMAKE_MATCH_1}), which only a Qt layer may")
      endif()
    endforeach()
  endforeach()
  set(${out} "${${out}};${found}" PARENT_SCOPE)
endfunction()

# ostil_check_links(layer qt "libraries" out): appends a line to out when a layer
# that is not a Qt layer links a Qt library.
function(ostil_check_links layer qt libraries out)
  set(found "")
  if(NOT qt)
    foreach(library IN LISTS libraries)
      if(library MATCHES "^Qt[0-9]*::|^Qt[0-9]*[A-Z]")
        list(APPEND found "${layer}: links Qt (${library}), which only a Qt layer may")
      endif()
    endforeach()
  endif()
  set(${out} "${${out}};${found}" PARENT_SCOPE)
endfunction()

# ostil_layer_row(row layer allowed qt links): splits one row of the layer table
# the build writes ("layer|allowed,...|TRUE or FALSE|library,..."); layer is empty
# for a row that is not one.
function(ostil_layer_row row out_layer out_allowed out_qt out_links)
  string(REPLACE "|" ";" fields "${row}")
  list(LENGTH fields count)
  set(layer "")
  set(allowed "")
  set(qt "")
  set(links "")
  if(count GREATER_EQUAL 3)
    list(GET fields 0 layer)
    list(GET fields 1 allowed)
    list(GET fields 2 qt)
    if(count GREATER 3)
      list(GET fields 3 links)
    endif()
  endif()
  string(REPLACE "," ";" allowed "${allowed}")
  string(REPLACE "," ";" links "${links}")
  set(${out_layer} "${layer}" PARENT_SCOPE)
  set(${out_allowed} "${allowed}" PARENT_SCOPE)
  set(${out_qt} "${qt}" PARENT_SCOPE)
  set(${out_links} "${links}" PARENT_SCOPE)
endfunction()
