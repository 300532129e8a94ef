# Installation layout and the Debian package (cpack -G DEB, tools/package.sh).
# Installed under a read-only /usr, the programs keep per-user files in the XDG
# folders and read their shipped data from ../share/ostil beside the executables.
set(CMAKE_INSTALL_DOCDIR share/doc/ostil)
include(GNUInstallDirs)

install(TARGETS OstilSet ostilctl print_pdf RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET Klavin)
  install(TARGETS Klavin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES packaging/linux/klavin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES packaging/linux/klavin.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES packaging/linux/cz.ostil.Klavin.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
# The PNG sizes of the icons (tools/make_icons.sh draws them from the SVGs).
foreach(size 16 24 32 48 64 128 256)
  install(FILES packaging/linux/icons/${size}/ostilset.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  if(TARGET Klavin)
    install(FILES packaging/linux/icons/${size}/klavin.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endif()
endforeach()
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ostil)
install(FILES packaging/70-ostil-cable.rules packaging/99-ostil-cable-latency.rules DESTINATION lib/udev/rules.d)
install(FILES packaging/linux/ostilset.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/linux/ostilset.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES packaging/linux/cz.ostil.OstilSet.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES packaging/linux/ostil-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ostil.xml)

install(FILES packaging/linux/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
set(ostil_changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${ostil_changelog}
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/linux/changelog > ${ostil_changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/linux/changelog)
add_custom_target(ostil_changelog ALL DEPENDS ${ostil_changelog})
install(FILES ${ostil_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_BINARY_DIR}/ostilctl.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME ostilctl)

# Manual pages, made from each program's --help by help2man, with the sections
# --help does not hold (FILES, ENVIRONMENT, EXIT STATUS, SEE ALSO) from packaging/linux/man.
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(ostil_man_pages)
  foreach(program_and_name
      "ostilctl|configure the door phone from the command line"
      "OstilSet|configure the door phone over its USB serial cable"
      "Klavin|configure the code keypad over its USB serial cable"
      "print_pdf|print a door-phone or keypad printout into a PDF file")
    string(REPLACE "|" ";" parts "${program_and_name}")
    list(GET parts 0 program)
    list(GET parts 1 summary)
    if(NOT TARGET ${program})
      continue()
    endif()
    set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
    # help2man runs the program through a shell, unquoted: it is named from its own
    # folder, so that a build folder whose path holds a space works.
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${HELP2MAN} --no-info --section=1 --name=${summary} --version-string=${OSTIL_VERSION_TEXT}
              --include=${CMAKE_SOURCE_DIR}/packaging/linux/man/${program}.h2m
              --output=${page} ./$<TARGET_FILE_NAME:${program}>
      COMMAND gzip -9nf ${page}
      WORKING_DIRECTORY $<TARGET_FILE_DIR:${program}>
      DEPENDS ${program} ${CMAKE_SOURCE_DIR}/packaging/linux/man/${program}.h2m VERBATIM)
    list(APPEND ostil_man_pages ${page}.gz)
  endforeach()
  add_custom_target(ostil_man_pages ALL DEPENDS ${ostil_man_pages})
  install(FILES ${ostil_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "help2man not found: the package will have no manual pages (tools/setup.sh installs it)")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ostil)
set(CPACK_PACKAGE_VERSION ${OSTIL_VERSION_TEXT})
set(CPACK_PACKAGE_CONTACT "OstilSet developers <ostilset@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configure door phones and code keypads over a USB serial cable")
set(CPACK_PACKAGE_DESCRIPTION "OstilSet configures the door phone (parameters, call-button numbers,\nclock, day/night schedule, firmware, settings files, printouts and labels),\nKlavin its code keypad, and ostilctl does the same from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
set(CPACK_STRIP_FILES ON)
include(CPack)
