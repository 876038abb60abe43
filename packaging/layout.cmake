# Where an installed Pairwick puts its files: the Debian games layout, the program in games/ and
# the files it only reads in share/games/pairwick/. The program finds that folder relative to
# itself (see InstalledDataDir), so the path from one to the other is compiled in and an
# installed tree works under any prefix.
include(GNUInstallDirs)
set(PAIRWICK_INSTALL_BINDIR games)
set(PAIRWICK_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/pairwick)
file(RELATIVE_PATH PAIRWICK_DATA_FROM_BINDIR
     ${CMAKE_INSTALL_PREFIX}/${PAIRWICK_INSTALL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/games/pairwick)
