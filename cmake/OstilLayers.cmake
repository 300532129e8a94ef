# One static library per folder of src/, linked to the folders below it.
#
#   ostil_layer(params DEPENDS form platform)
#
# creates ostil_params from src/params and checks at configure time that its files
# include only headers of its own folder and of the folders it depends on
# (directly or through them): an include that runs up the layers stops the build
# here, with the file and the include named. Only a layer declared QT may include
# Qt headers; tools/check_layers.cmake checks the same again as a test.
include(${CMAKE_CURRENT_LIST_DIR}/OstilIncludeRules.cmake)

function(ostil_layer name)
  cmake_parse_arguments(L "QT" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(target ostil_${name})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${OSTIL_SOURCE_ROOT} ${OSTIL_GENERATED_DIR})

  # The folders this one may include: itself and everything below its dependencies.
  set(allowed ${name})
  foreach(dep ${L_DEPENDS})
    if(NOT TARGET ostil_${dep})
      message(FATAL_ERROR "src/${name}: depends on '${dep}', which is not declared before it in src/CMakeLists.txt")
    endif()
    target_link_libraries(${target} PUBLIC ostil_${dep})
    get_property(below GLOBAL PROPERTY OSTIL_LAYER_${dep})
    list(APPEND allowed ${below})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY OSTIL_LAYER_${name} ${allowed})
  set_property(GLOBAL APPEND PROPERTY OSTIL_LAYERS ${name})
  if(NOT L_QT)
    set_property(GLOBAL APPEND PROPERTY OSTIL_QT_FREE_LAYERS ${name})
  endif()

  set(problems "")
  ostil_check_includes("${OSTIL_SOURCE_ROOT}" "${name}" "${allowed}" "${L_QT}" "${sources}" problems)
  list(REMOVE_ITEM problems "")
  if(problems)
    list(JOIN problems "\n" problems)
    message(FATAL_ERROR "${problems}")
  endif()
endfunction()
