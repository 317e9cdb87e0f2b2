# Runs at install time (see install.cmake): finishes the program folder for the chosen prefix.
set(program_dir "${CMAKE_INSTALL_PREFIX}/${CORVANE_INSTALL_DIR}")
set(staged_dir "$ENV{DESTDIR}${program_dir}")

file(MAKE_DIRECTORY "${staged_dir}/work" "${staged_dir}/dict")

if(NOT EXISTS "${staged_dir}/Corvane.ini")
  set(CORVANE_DATABASE "${program_dir}/corvane.db")
  set(CORVANE_DICTIONARY_DIR "${program_dir}/dict/")
  set(CORVANE_WORK_DIR "${program_dir}/work/")
  configure_file("${staged_dir}/Corvane.ini.in" "${staged_dir}/Corvane.ini" @ONLY
                 NEWLINE_STYLE CRLF)
  message(STATUS "Settings: ${staged_dir}/Corvane.ini")
else()
  message(STATUS "Kept: ${staged_dir}/Corvane.ini")
endif()

if(NOT EXISTS "${staged_dir}/corvane.db")
  execute_process(
    COMMAND "${staged_dir}/corvane-cli" init-db "${staged_dir}/corvane.db"
            --sql-dir "${staged_dir}/sql"
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Could not create the case database ${staged_dir}/corvane.db")
  endif()
else()
  message(STATUS "Kept: ${staged_dir}/corvane.db")
endif()

# The programs find their folder through the link, so the commands in bin/ are links.
set(bin_dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${CORVANE_INSTALL_BINDIR}")
file(MAKE_DIRECTORY "${bin_dir}")
file(RELATIVE_PATH to_program_dir "${CMAKE_INSTALL_PREFIX}/${CORVANE_INSTALL_BINDIR}"
     "${program_dir}")
set(programs corvane-cli)
if(CORVANE_WITH_GUI)
  list(APPEND programs corvane)
endif()
foreach(program IN LISTS programs)
  file(CREATE_LINK "${to_program_dir}/${program}" "${bin_dir}/${program}" SYMBOLIC)
  message(STATUS "Link: ${bin_dir}/${program}")
endforeach()

if(CORVANE_WITH_GUI)
  set(CORVANE_EXECUTABLE "${program_dir}/corvane")
  set(desktop_file "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${CORVANE_INSTALL_DATADIR}/applications/corvane.desktop")
  configure_file("${CORVANE_DESKTOP_TEMPLATE}" "${desktop_file}" @ONLY)
  message(STATUS "Desktop entry: ${desktop_file}")
endif()
