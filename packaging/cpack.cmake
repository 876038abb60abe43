# The Debian package: `cpack -G DEB` in a build folder makes pairwick_<version>_<arch>.deb from the
# install rules under /usr. Its dependencies are the packages of the shared libraries the program
# links (found by dpkg-shlibdeps) plus the General MIDI soundfont the music is played through.
set(PAIRWICK_MAINTAINER "The Pairwick developers <developers@pairwick.org>" CACHE STRING
    "The Debian package's maintainer")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pairwick)
set(CPACK_PACKAGE_VENDOR "The Pairwick developers")
set(CPACK_PACKAGE_CONTACT "${PAIRWICK_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PAIRWICK_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS timgm6mb-soundfont)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "tile-matching puzzle game
Click two tiles with the same picture: the pair goes when a path of at most
three straight segments through empty cells joins them, and paths may run
around the outside of the board. The clock is the score; hints, shuffles and
undos cost time. Pairwick saves an unfinished game and offers to resume it,
and keeps the ten best times of every layout.")

include(CPack)
