# Installation as a desktop program: the executable with its resource pack and cursor in one
# folder (the game reads both from beside itself), a launcher link in bin, a .desktop entry and
# an icon. Installed under a prefix the game's folder is read-only, so it writes its settings,
# saved game and best times to the XDG data folder instead.
include(GNUInstallDirs)

# The game is not playable without its pack and cursor: build them with it.
foreach(companion pack cursor_file)
  if(TARGET ${companion})
    add_dependencies(Pairwick ${companion})
  endif()
endforeach()

set(PAIRWICK_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/pairwick)
install(TARGETS Pairwick RUNTIME DESTINATION ${PAIRWICK_INSTALL_DIR})
install(FILES ${CMAKE_BINARY_DIR}/Pairwick.qvt DESTINATION ${PAIRWICK_INSTALL_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/tools/datagen/out/cur.ani DESTINATION ${PAIRWICK_INSTALL_DIR})
# bin/pairwick -> ../lib/pairwick/Pairwick: the program finds its files through /proc/self/exe,
# which names the real file, not the link.
install(CODE "
  set(bin_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bin_dir}\")
  file(RELATIVE_PATH target \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\"
       \"\${CMAKE_INSTALL_PREFIX}/${PAIRWICK_INSTALL_DIR}/Pairwick\")
  file(CREATE_LINK \"\${target}\" \"\${bin_dir}/pairwick\" SYMBOLIC)
  message(STATUS \"Installing: \${bin_dir}/pairwick -> \${target}\")
")
# The entry names the launcher under the prefix given at install time (cmake --install --prefix).
install(CODE "
  set(PAIRWICK_INSTALLED_EXE \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/pairwick\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/pairwick.desktop.in\" \"${CMAKE_BINARY_DIR}/pairwick.desktop\" @ONLY)
")
install(FILES ${CMAKE_BINARY_DIR}/pairwick.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/tools/datagen/out/icon32.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME pairwick.png)
