# Installing the program as a Linux desktop app: the program in bin/, its asset tree in
# share/hijaiyah (found from the program's own place), its fonts as links into Debian's font
# packages, the desktop entry, the icon in the hicolor theme at every size the asset build
# renders, the AppStream metadata, the manual page, and for the Debian package its copyright
# and changelog. `cpack -G DEB` in the build folder makes the package; tools/check-package
# makes it and checks it with lintian.

include(GNUInstallDirs)

set(HIJAIYAH_MAINTAINER "Hijaiyah developers <developers@hijaiyah.id>"
    CACHE STRING "The Debian package's maintainer: a name and a mail address")
set(HIJAIYAH_APP_ID "id.hijaiyah.hijaiyah")
set(HIJAIYAH_ICON_SIZES 48 64 128 256)  # as tools/assetgen/app_icon.py renders them
set(HIJAIYAH_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/hijaiyah")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                                                GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS hijaiyah RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${HIJAIYAH_ASSET_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/hijaiyah"
        PATTERN ".recipes.json" EXCLUDE
        PATTERN "*.part" EXCLUDE
        PATTERN "fonts" EXCLUDE)
# The build's font links point at the installed fonts; the installed ones do so relative to
# where they are, as links inside /usr should.
install(CODE "set(HIJAIYAH_FONT_LINKS \"${HIJAIYAH_ASSET_DIR}/fonts\")
              set(HIJAIYAH_FONT_DIR \"${CMAKE_INSTALL_DATADIR}/hijaiyah/fonts\")")
install(SCRIPT "${CMAKE_CURRENT_LIST_DIR}/font_links.cmake")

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

# The manual page and the changelog, compressed as Debian wants them: at the most, without a
# time stamp, so that the same sources make the same package.
find_program(HIJAIYAH_GZIP gzip REQUIRED)
configure_file("${CMAKE_CURRENT_LIST_DIR}/hijaiyah.6" "${CMAKE_BINARY_DIR}/doc/hijaiyah.6" @ONLY)
configure_file("${CMAKE_CURRENT_LIST_DIR}/changelog.in" "${CMAKE_BINARY_DIR}/doc/changelog" @ONLY)
foreach(page hijaiyah.6 changelog)
  add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/doc/${page}.gz"
                     COMMAND "${HIJAIYAH_GZIP}" -9nf -k "${CMAKE_BINARY_DIR}/doc/${page}"
                     DEPENDS "${CMAKE_BINARY_DIR}/doc/${page}" VERBATIM)
  list(APPEND compressed "${CMAKE_BINARY_DIR}/doc/${page}.gz")
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed})
install(FILES "${CMAKE_BINARY_DIR}/doc/hijaiyah.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${CMAKE_BINARY_DIR}/doc/changelog.gz" "${CMAKE_CURRENT_LIST_DIR}/copyright"
        DESTINATION "${HIJAIYAH_DOC_DIR}")

# The packages the program needs beyond the libraries it links: the font packages its fonts
# link into (the asset build's table names them), the Latin font the renderer writes web
# addresses in, and xdg-open, which opens links.
file(STRINGS "${CMAKE_SOURCE_DIR}/assets/fonts/fonts.tsv" font_rows REGEX "^[^#]")
set(runtime_packages)
foreach(row ${font_rows})
  string(REPLACE "\t" ";" fields "${row}")
  list(GET fields 1 package)
  list(APPEND runtime_packages ${package})
endforeach()
# The sound mixer and the font engine are loaded by the program itself: no link names them.
list(APPEND runtime_packages fonts-dejavu-core xdg-utils libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0)
list(REMOVE_DUPLICATES runtime_packages)
list(JOIN runtime_packages ", " runtime_packages)

set(CPACK_PACKAGE_NAME "hijaiyah")
set(CPACK_PACKAGE_VENDOR "Hijaiyah developers")
set(CPACK_PACKAGE_CONTACT "${HIJAIYAH_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "learn to read the Arabic letters as in Iqro' volume 1")
set(CPACK_PACKAGE_DESCRIPTION
    "A learning game for Indonesian children: it teaches the reading of the Arabic
letters and syllables (hijaiyah) in the graded order of the first volume of
the Iqro' primer. A lesson shows the items of a page one at a time on a large
letter tile and reads each of them aloud, syllable by syllable and then
whole, while the syllables hop on the tile; an automatic mode walks through
the page by itself.

Four quiz games (quick answers, balloons, floating bubbles and a bubble grid)
drill the same items and end with up to three stars, and a costume room
dresses the boy and the girl of the main menu. A parents' area, behind a
small sum, keeps the settings and a report of study and play. The screens
and the voices are in Indonesian.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://hijaiyah.id/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the SDL, SQLite and pugixml libraries it links
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${runtime_packages}")
set(CPACK_STRIP_FILES ON)
include(CPack)
