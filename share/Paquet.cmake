# The Debian package: "cpack -G DEB" in the build folder gives
# tavorin_<version>_<arch>.deb, installed under /usr, its library
# dependencies computed by dpkg-shlibdeps. The version is the program's own
# (VersionProgramme, 2405 → 24.05), the one "tavorin --version" prints.
file(STRINGS "${PROJECT_SOURCE_DIR}/src/settings/Config.h" TAVORIN_LIGNE_VERSION
     REGEX "VersionProgramme = [0-9]+")
if(NOT TAVORIN_LIGNE_VERSION MATCHES "VersionProgramme = ([0-9]+)([0-9][0-9])")
  message(FATAL_ERROR "VersionProgramme not found in src/settings/Config.h")
endif()
set(TAVORIN_VERSION "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavorin)
set(CPACK_PACKAGE_VERSION "${TAVORIN_VERSION}")
set(CPACK_PACKAGE_VENDOR "Tavorin")
set(CPACK_PACKAGE_CONTACT "Tavorin <contact@tavorin.fr>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "gestion des ruchers d'une exploitation apicole")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "gestion des ruchers d'une exploitation apicole\n Tavorin tient les ruchers d'une exploitation apicole sous forme de\n cartes : chaque colonie y garde ses visites, sa reine, ses hausses et\n ses récoltes.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.tavorin.fr/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not libraries the program links, but needed at run time: the platform
# plugins that open windows, Qt's French texts, and the archive library,
# loaded when an archive is first made or read, and the QR encoder, loaded
# when a code is first drawn.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, libzip4, libqrencode4")
include(CPack)
