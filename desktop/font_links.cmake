# Installs the asset tree's fonts, links in the build to the installed Debian fonts, as links
# relative to where they are installed (HIJAIYAH_FONT_LINKS: the build's fonts folder;
# HIJAIYAH_FONT_DIR: the installed one, under the prefix).
set(place "${CMAKE_INSTALL_PREFIX}/${HIJAIYAH_FONT_DIR}")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${place}")
file(GLOB links LIST_DIRECTORIES false "${HIJAIYAH_FONT_LINKS}/*")
foreach(link IN LISTS links)
  get_filename_component(name "${link}" NAME)
  if(NOT IS_SYMLINK "${link}")
    message(FATAL_ERROR "${link} is not a link to an installed font: rebuild the assets")
  endif()
  file(READ_SYMLINK "${link}" font)
  file(RELATIVE_PATH relative "${place}" "${font}")
  message(STATUS "Linking: $ENV{DESTDIR}${place}/${name} -> ${relative}")
  file(CREATE_LINK "${relative}" "$ENV{DESTDIR}${place}/${name}" SYMBOLIC)
endforeach()
