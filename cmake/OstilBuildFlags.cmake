# The Debian package is built with the distribution's own compiler and linker flags
# (dpkg-buildflags: stack protector, _FORTIFY_SOURCE, read-only relocations, and with
# hardening=+all immediate binding), as every Debian package is. tools/package.sh
# turns this on; development builds keep their plain flags.
option(OSTIL_DPKG_BUILDFLAGS "Compile and link with the flags dpkg-buildflags gives (the Debian package)" OFF)
if(OSTIL_DPKG_BUILDFLAGS)
  find_program(OSTIL_DPKG_BUILDFLAGS_PROGRAM dpkg-buildflags REQUIRED)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${OSTIL_DPKG_BUILDFLAGS_PROGRAM} --get ${kind}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
    message(STATUS "dpkg-buildflags ${kind}: ${flags}")
  endforeach()
endif()
