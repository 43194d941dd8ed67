# The packages CPack builds: a .deb on Linux (its library dependencies found by dpkg-shlibdeps),
# an NSIS installer on Windows (after windeployqt has put Qt beside parmix.exe, see README).
set(CPACK_PACKAGE_NAME parmix)
set(CPACK_PACKAGE_VENDOR "Korvath Instruments")
set(CPACK_PACKAGE_CONTACT "Korvath Instruments <support@korvath.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configure Korvath DIN-rail temperature transmitters")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY Parmix)
set(CPACK_PACKAGE_EXECUTABLES parmix Parmix)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads these as plugins, so dpkg-shlibdeps cannot see them: the X11/Wayland platform plugins
# and the serial port's udev lookups come with libqt6gui6 and libqt6serialport6; Qt's own texts
# in German and French with qt6-translations-l10n.
# the protocol prints in Liberation Sans (for Arial), U+FFFD from DejaVu Sans
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6gui6, libqt6widgets6, libqt6serialport6, libqt6printsupport6, fonts-liberation, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Configure Korvath DIN-rail temperature transmitters
 Parmix configures the Korvath temperature transmitters KV 73000, KV 73200
 and KV 73800 over Modbus RTU: read, edit and write the configuration, keep
 it in data-set files, print or export a configuration protocol, and watch
 live values. parmix-cli does the same on the command line; parmix-emulator
 is an emulated transmitter on a pseudo-terminal.")

set(CPACK_NSIS_DISPLAY_NAME Parmix)
set(CPACK_NSIS_PACKAGE_NAME Parmix)
set(CPACK_NSIS_MUI_ICON ${PARMIX_ICON_FILE})
set(CPACK_NSIS_MUI_UNIICON ${PARMIX_ICON_FILE})
set(CPACK_NSIS_INSTALLED_ICON_NAME bin\\\\parmix.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
# Parmix is offered for .dat files ("Open with"); another program's claim on .dat stays.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  WriteRegStr HKCR '.dat\\\\OpenWithProgids' 'Parmix.DataSet' ''
  WriteRegStr HKCR 'Parmix.DataSet' '' 'Parmix data set'
  WriteRegStr HKCR 'Parmix.DataSet\\\\DefaultIcon' '' '$INSTDIR\\\\bin\\\\parmix.exe,0'
  WriteRegStr HKCR 'Parmix.DataSet\\\\shell\\\\open\\\\command' '' '\\\"$INSTDIR\\\\bin\\\\parmix.exe\\\" \\\"%1\\\"'")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  DeleteRegValue HKCR '.dat\\\\OpenWithProgids' 'Parmix.DataSet'
  DeleteRegKey HKCR 'Parmix.DataSet'")

if(WIN32)
  set(CPACK_GENERATOR NSIS)
else()
  set(CPACK_GENERATOR DEB)
endif()
include(CPack)
