# Installation as a desktop program in the Debian games layout (packaging/layout.cmake): the
# program as games/pairwick, the pack and cursor it only reads in share/games/pairwick, a desktop
# entry and icons. An installed game never writes beside itself; its settings, saved game and
# best times go to the XDG data folder and its logs to the XDG state folder.

# The game is not playable without its pack and cursor: build them with it.
add_dependencies(Pairwick pack cursor_file)

set(PAIRWICK_APP_ID org.pairwick.Pairwick)

# Installed as a target so that a stripped install (and the package) strips it, then given the
# lower-case command name players type; the build keeps "Pairwick", which scripts and tests use.
install(TARGETS Pairwick RUNTIME DESTINATION ${PAIRWICK_INSTALL_BINDIR})
install(CODE "
  set(games_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${PAIRWICK_INSTALL_BINDIR}\")
  file(RENAME \"\${games_dir}/Pairwick\" \"\${games_dir}/pairwick\")
  message(STATUS \"Installing: \${games_dir}/pairwick (renamed)\")
")
install(FILES ${CMAKE_BINARY_DIR}/Pairwick.qvt ${CMAKE_SOURCE_DIR}/tools/datagen/out/cur.ani
        DESTINATION ${PAIRWICK_INSTALL_DATADIR})

# The entry and the manual page name the program and its data under the prefix given at install
# time (cmake --install --prefix, or the package's /usr), so they are filled in then. Debian keeps
# manual pages compressed, without a time stamp in the gzip header.
install(CODE "
  set(PAIRWICK_INSTALLED_EXE \"\${CMAKE_INSTALL_PREFIX}/${PAIRWICK_INSTALL_BINDIR}/pairwick\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/${PAIRWICK_APP_ID}.desktop.in\"
                 \"${CMAKE_BINARY_DIR}/${PAIRWICK_APP_ID}.desktop\" @ONLY)
  set(PROJECT_VERSION ${PROJECT_VERSION})
  set(PAIRWICK_MAN_DATA_DIR \"\${CMAKE_INSTALL_PREFIX}/${PAIRWICK_INSTALL_DATADIR}\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/pairwick.6.in\" \"${CMAKE_BINARY_DIR}/pairwick.6\" @ONLY)
  execute_process(COMMAND gzip -9 -n -c \"${CMAKE_BINARY_DIR}/pairwick.6\"
                  OUTPUT_FILE \"${CMAKE_BINARY_DIR}/pairwick.6.gz\" COMMAND_ERROR_IS_FATAL ANY)
")
install(FILES ${CMAKE_BINARY_DIR}/${PAIRWICK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/pairwick.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# What software centres show. The screenshots are the README's pictures in docs/, which
# AppStream wants as web addresses: they are looked for under the homepage.
set(PAIRWICK_HOMEPAGE "https://pairwick.org" CACHE STRING
    "The game's web site; the metainfo's screenshots are <homepage>/docs/*.png")
configure_file(${CMAKE_CURRENT_LIST_DIR}/${PAIRWICK_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${PAIRWICK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${PAIRWICK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icon at the sizes menus and docks ask for, and the scalable drawing they all come from.
foreach(size 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/tools/datagen/out/icon${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME pairwick.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/tools/datagen/out/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME pairwick.svg)

# The fonts' licences and where the game's pictures and sounds come from.
install(FILES ${CMAKE_SOURCE_DIR}/data/CREDITS DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pairwick)
