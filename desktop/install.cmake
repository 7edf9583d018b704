# Installing the program as a Linux desktop app: the program in bin/, its asset tree in
# share/hijaiyah (found from the program's own place), the desktop entry, the icon in the
# hicolor theme at every size the asset build renders, and the AppStream metadata. A Debian
# package of the same comes from `cpack -G DEB` in the build folder.

include(GNUInstallDirs)

set(HIJAIYAH_APP_ID "id.hijaiyah.Hijaiyah")
set(HIJAIYAH_ICON_SIZES 48 64 128 256)  # as tools/assetgen/app_icon.py renders them

install(TARGETS hijaiyah RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${HIJAIYAH_ASSET_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/hijaiyah"
        PATTERN ".recipes.json" EXCLUDE
        PATTERN "*.part" EXCLUDE)

install(FILES "${CMAKE_CURRENT_LIST_DIR}/${HIJAIYAH_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
configure_file("${CMAKE_CURRENT_LIST_DIR}/${HIJAIYAH_APP_ID}.metainfo.xml.in"
               "${CMAKE_BINARY_DIR}/${HIJAIYAH_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/${HIJAIYAH_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

set(icons "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
install(FILES "${HIJAIYAH_ASSET_DIR}/icon/hijaiyah.svg" DESTINATION "${icons}/scalable/apps"
        RENAME "${HIJAIYAH_APP_ID}.svg")
foreach(size ${HIJAIYAH_ICON_SIZES})
  install(FILES "${HIJAIYAH_ASSET_DIR}/icon/hijaiyah-${size}.png"
          DESTINATION "${icons}/${size}x${size}/apps" RENAME "${HIJAIYAH_APP_ID}.png")
endforeach()

set(CPACK_PACKAGE_NAME "hijaiyah")
set(CPACK_PACKAGE_VENDOR "Hijaiyah")
set(CPACK_PACKAGE_CONTACT "Hijaiyah developers <hijaiyah@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Learn to read the Arabic letters as in Iqro' volume 1")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the SDL, SQLite and pugixml libraries it links
set(CPACK_STRIP_FILES ON)
include(CPack)
