# Installation layout and the Debian package (cpack -G DEB, tools/package.sh).
# Installed under a read-only /usr, the programs keep per-user files in the XDG
# folders and read their shipped data from ../share/ostil beside the executables.
include(GNUInstallDirs)

install(TARGETS OstilSet ostilctl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET Klavin)
  install(TARGETS Klavin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES packaging/linux/klavin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES packaging/linux/klavin.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ostil)
install(FILES packaging/99-ostil-cable.rules DESTINATION lib/udev/rules.d)
install(FILES packaging/linux/ostilset.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/linux/ostilset.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES packaging/linux/cz.ostil.OstilSet.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES packaging/linux/ostilctl.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME ostilctl)

# ostilctl's manual page, made from its --help by help2man.
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(ostilctl_man ${CMAKE_BINARY_DIR}/ostilctl.1)
  add_custom_command(OUTPUT ${ostilctl_man}.gz
    COMMAND ${HELP2MAN} --no-info --section=1 --name=configure\ the\ door\ phone\ from\ the\ command\ line
            --output=${ostilctl_man} $<TARGET_FILE:ostilctl>
    COMMAND gzip -9nf ${ostilctl_man}
    DEPENDS ostilctl VERBATIM)
  add_custom_target(ostilctl_man ALL DEPENDS ${ostilctl_man}.gz)
  install(FILES ${ostilctl_man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "help2man not found: the package will have no manual page for ostilctl (tools/setup.sh installs it)")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ostil)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Ostil configuration tools <support@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configure door phones and code keypads over a USB serial cable")
set(CPACK_PACKAGE_DESCRIPTION "OstilSet configures the door phone (parameters, call-button numbers,\nclock, day/night schedule, firmware, settings files, printouts and labels),\nKlavin its code keypad, and ostilctl does the same from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
