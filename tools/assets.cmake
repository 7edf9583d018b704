# The asset tree: pictures, sounds, fonts, the splash animation and the catalogue, made by
# tools/make_assets.py into HIJAIYAH_ASSET_DIR. The command reruns when any of its sources
# (the generator in tools/, the hand-written sources in assets/) changes, and the generator
# itself remakes only the files whose recipe changed, on as many cores as the build may use.
# tools/asset-packages.txt lists the Debian packages it needs.

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(HIJAIYAH_SOX sox)
if(NOT HIJAIYAH_SOX)
  message(FATAL_ERROR "The asset build needs sox: install the packages of "
                      "tools/asset-packages.txt (tools/install-deps does it).")
endif()
# The synthesiser, the effects, the encoder and the SVG renderer run inside the generator's own
# processes.
foreach(library libespeak-ng.so.1 libmp3lame.so.0 librsvg-2.so.2 libcairo.so.2 libsox.so.3)
  string(MAKE_C_IDENTIFIER "HIJAIYAH_${library}" found)
  find_library(${found} NAMES ${library})
  if(NOT ${found})
    message(FATAL_ERROR "The asset build needs ${library}: install the packages of "
                        "tools/asset-packages.txt (tools/install-deps does it).")
  endif()
endforeach()

file(GLOB_RECURSE HIJAIYAH_ASSET_SOURCES CONFIGURE_DEPENDS
     "${CMAKE_SOURCE_DIR}/assets/*"
     "${CMAKE_SOURCE_DIR}/tools/make_assets.py"
     "${CMAKE_SOURCE_DIR}/tools/make_catalogue.py"
     "${CMAKE_SOURCE_DIR}/tools/assetgen/*.py")

set(HIJAIYAH_ASSET_STAMP "${CMAKE_BINARY_DIR}/assets.stamp")

add_custom_command(
  OUTPUT "${HIJAIYAH_ASSET_STAMP}"
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/make_assets.py"
          --out "${HIJAIYAH_ASSET_DIR}"
          --stamp "${HIJAIYAH_ASSET_STAMP}"
  DEPENDS ${HIJAIYAH_ASSET_SOURCES}
  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}/tools"
  COMMENT "Making the asset tree in ${HIJAIYAH_ASSET_DIR}"
  VERBATIM)

add_custom_target(assets ALL DEPENDS "${HIJAIYAH_ASSET_STAMP}")
