# make package: halvorn_<version>-<release>_<arch>.deb through CPack. Its dependencies are
# worked out from the installed binaries by dpkg-shlibdeps (from dpkg-dev).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME halvorn)
set(CPACK_PACKAGE_VENDOR "The Halvorn developers")
set(CPACK_PACKAGE_CONTACT "The Halvorn developers <halvorn@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "map and analysis tool for the strategy game Stars!")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Halvorn reads the text dumps the space strategy game Stars! writes for a\n"
    "player, the universe map and the planet reports, merges the reports into\n"
    "one planet table, works out each planet's sphere of influence, each race's\n"
    "territory and estimated habitability, and draws a zoomable map with\n"
    "switchable overlays. The batch tool halvorn-cli prints the same tables and\n"
    "draws the same maps without a window.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
# A tool for a game rather than a game: Debian's games section is for what /usr/games holds.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${HALVORN_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Planet names are measured and centred in Arial's widths, which Liberation Sans shares.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# One package holding the usual install and the Debian changelog; the licence's text is the
# system's /usr/share/common-licenses/GPL-3, which the copyright file names.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})

# The changelog's latest entry names the version being packaged.
file(STRINGS ${CMAKE_SOURCE_DIR}/data/debian/changelog changelog_top LIMIT_COUNT 1)
set(expected "halvorn (${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})")
string(FIND "${changelog_top}" "${expected}" at)
if(NOT at EQUAL 0)
  message(FATAL_ERROR "data/debian/changelog must start with an entry for ${expected}")
endif()

include(CPack)
