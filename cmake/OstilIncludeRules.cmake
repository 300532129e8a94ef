# The include rules of the layers, shared by the configure-time check
# (OstilLayers.cmake) and the test (tools/check_layers.cmake).
#
# ostil_check_includes(layer "allowed;folders" qt "files" out): sets out to one
# line per include of a folder outside `allowed`, or of Qt when qt is false.
function(ostil_check_includes layer allowed qt files out)
  set(found "")
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/")
        set(folder ${CMAKE_MATCH_1})
        list(FIND allowed ${folder} at)
        if(at EQUAL -1)
          string(APPEND found "${file}: includes ${folder}/, which is above or beside src/${layer} (allowed: ${allowed})\n")
        endif()
      elseif(NOT qt AND line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*|qt[a-z]*)[/>.]")
        string(APPEND found "${file}: includes Qt (${CMAKE_MATCH_1}); only src/gui may\n")
      endif()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()
