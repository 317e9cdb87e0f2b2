# cmake --install: one program folder holding the programs and everything they read and write
# beside them (settings, case database, database scripts, start page, dictionaries, work
# folder), links to the programs in bin/, and a desktop entry with its icon. The programs write
# their work files into that folder, so install under a prefix its user owns, such as ~/.local.
include(GNUInstallDirs)
set(CORVANE_INSTALL_DIR lib/corvane CACHE STRING "Program folder, relative to the install prefix")

install(TARGETS corvane-cli corvane-pdf RUNTIME DESTINATION ${CORVANE_INSTALL_DIR})
if(TARGET corvane)
  install(TARGETS corvane RUNTIME DESTINATION ${CORVANE_INSTALL_DIR})
  # The browser module, which corvane loads from its own folder.
  install(TARGETS corvane_web LIBRARY DESTINATION ${CORVANE_INSTALL_DIR})
  install(FILES ${PROJECT_SOURCE_DIR}/src/app/resources/corvane.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
endif()
# The scripts as the build has them, the generated country table included.
install(DIRECTORY ${CORVANE_SQL_DIR}/ DESTINATION ${CORVANE_INSTALL_DIR}/sql
        FILES_MATCHING PATTERN "*.sql")
install(FILES ${PROJECT_SOURCE_DIR}/data/Corvane.htm DESTINATION ${CORVANE_INSTALL_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/Corvane.ini.in DESTINATION ${CORVANE_INSTALL_DIR})
install(DIRECTORY ${CORVANE_PROGRAM_DIR}/dict/ DESTINATION ${CORVANE_INSTALL_DIR}/dict)

# What depends on the final prefix is made at install time: the settings file, the case
# database, the links and the desktop entry. A settings file or database already there stays.
install(CODE "
  set(CORVANE_INSTALL_DIR \"${CORVANE_INSTALL_DIR}\")
  set(CORVANE_INSTALL_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(CORVANE_INSTALL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(CORVANE_DESKTOP_TEMPLATE \"${PROJECT_SOURCE_DIR}/src/app/resources/corvane.desktop.in\")
  set(CORVANE_WITH_GUI ${CORVANE_BUILD_GUI})
")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install_program_folder.cmake)
