# Installing and packaging. `cmake --install <build> --prefix P` lays out
#   P/bin/atelier                                   the program
#   P/share/atelier/                                the game's data (what assets/ holds after a build)
#   P/share/applications/<id>.desktop               the menu entry
#   P/share/icons/hicolor/<n>x<n>/apps/<id>.png     the icon, 48 to 512 px, painted by the art generator
#   P/share/metainfo/<id>.metainfo.xml              the AppStream description
#   P/share/man/man6/atelier.6.gz                   the manual page, from the options table of --help
# and `cpack -G DEB` in the build folder makes a Debian package of the same tree below /usr, its
# library dependencies found by dpkg-shlibdeps.

# The reverse-DNS id of the desktop entry, the icon and the AppStream component; the same app id as
# the store link's.
set(ATELIER_APP_ID "com.lunavel.atelier" CACHE STRING "Reverse-DNS id of the desktop entry and metainfo")
set(ATELIER_RELEASE_DATE "2026-12-25" CACHE STRING "Release date of this version, for the metainfo")

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(ATELIER_DESKTOP_FILE ${CMAKE_BINARY_DIR}/packaging/${ATELIER_APP_ID}.desktop)
set(ATELIER_METAINFO_FILE ${CMAKE_BINARY_DIR}/packaging/${ATELIER_APP_ID}.metainfo.xml)
configure_file(${packaging}/com.lunavel.atelier.desktop.in ${ATELIER_DESKTOP_FILE} @ONLY)
configure_file(${packaging}/com.lunavel.atelier.metainfo.xml.in ${ATELIER_METAINFO_FILE} @ONLY)

# The icon theme's pictures, painted again whenever the generator changes.
set(icon_folder ${CMAKE_BINARY_DIR}/packaging/icons)
set(icon_files)
foreach(size 48 64 128 256 512)
  list(APPEND icon_files ${icon_folder}/hicolor/${size}x${size}/apps/${ATELIER_APP_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND ${ATELIER_TOOL_ENV} $<TARGET_FILE:atelier_artgen> --app-icons ${icon_folder} ${ATELIER_APP_ID}
  DEPENDS atelier_artgen
  COMMENT "Painting the program's icon for the icon theme"
  VERBATIM)
add_custom_target(atelier_app_icons ALL DEPENDS ${icon_files})

install(TARGETS atelier RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The language templates are build input: the files written from them are what the game reads.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${ATELIER_INSTALL_ASSETS_DIR} PATTERN "*.in" EXCLUDE)
install(FILES ${ATELIER_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ATELIER_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${icon_folder}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${ATELIER_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME atelier)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Lunavel Games")
set(CPACK_PACKAGE_CONTACT "Lunavel Games <games@lunavel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D dress-up game")
set(CPACK_PACKAGE_DESCRIPTION
    "Style a fashion doll in 3D: pick clothes and accessories from an inertial list, turn the doll, and take her picture in photo mode before a painted background or the live camera.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries do not name: the fonts fontconfig must find for the interface's languages.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-cjk, fonts-dejavu-core")
# The live camera background's GStreamer elements, and a browser opener for the share pages.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, xdg-utils")
include(CPack)
