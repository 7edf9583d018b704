# The asset tree: pictures, sounds, fonts, the splash animation and the catalogue, made by
# tools/make_assets.py into HIJAIYAH_ASSET_DIR, and the site's tree from it into
# HIJAIYAH_WEB_ASSET_DIR (the voices encoded lighter, every other file copied). The command reruns when any of its sources
# (the generator in tools/, the hand-written sources in assets/) changes, and the generator
# itself remakes only the files whose recipe changed, on as many cores as the build may use.
# tools/asset-packages.txt lists the Debian packages it needs.

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(HIJAIYAH_SOX sox)
if(NOT HIJAIYAH_SOX)
  message(FATAL_ERROR "The asset build needs sox: install the packages of "
                      "tools/asset-packages.txt (tools/install-deps does it).")
endif()
# The libraries that draw, shape and encode run in the asset worker, built here against their
# headers; the generator starts one beside each of its processes.
pkg_check_modules(ASSET_LIBRARIES IMPORTED_TARGET librsvg-2.0 cairo sox lame)
if(NOT ASSET_LIBRARIES_FOUND)
  message(FATAL_ERROR "The asset build needs librsvg2-dev, libcairo2-dev, libsox-dev and "
                      "libmp3lame-dev: install the packages of tools/asset-packages.txt "
                      "(tools/install-deps does it).")
endif()

# The voices' speaker and the asset worker, small programs of the asset build. They are built
# without the sanitizers: they are not what the tests check, and they would only slow every file.
pkg_check_modules(ESPEAK_NG REQUIRED IMPORTED_TARGET espeak-ng)
add_executable(hijaiyah_speaker "${CMAKE_SOURCE_DIR}/tools/speaker/speaker.cpp")
target_link_libraries(hijaiyah_speaker PRIVATE PkgConfig::ESPEAK_NG)
get_directory_property(speaker_options COMPILE_OPTIONS)
list(FILTER speaker_options EXCLUDE REGEX "sanitize")
set_target_properties(hijaiyah_speaker PROPERTIES COMPILE_OPTIONS "${speaker_options}"
                                                  LINK_OPTIONS "")
add_executable(hijaiyah_asset_worker "${CMAKE_SOURCE_DIR}/tools/assetworker/asset_worker.cpp")
target_link_libraries(hijaiyah_asset_worker PRIVATE PkgConfig::ASSET_LIBRARIES)
set_target_properties(hijaiyah_asset_worker PROPERTIES COMPILE_OPTIONS "${speaker_options}"
                                                       LINK_OPTIONS "")

file(GLOB_RECURSE HIJAIYAH_ASSET_SOURCES CONFIGURE_DEPENDS
     "${CMAKE_SOURCE_DIR}/assets/*"
     "${CMAKE_SOURCE_DIR}/tools/make_assets.py"
     "${CMAKE_SOURCE_DIR}/tools/make_catalogue.py"
     "${CMAKE_SOURCE_DIR}/tools/catalogue_words.py"
     "${CMAKE_SOURCE_DIR}/tools/assetgen/*.py"
     # the games' box pictures are those its rows name
     "${CMAKE_SOURCE_DIR}/play/game_registry.cpp")

set(HIJAIYAH_ASSET_STAMP "${CMAKE_BINARY_DIR}/assets.stamp")

add_custom_command(
  OUTPUT "${HIJAIYAH_ASSET_STAMP}"
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/make_assets.py"
          --out "${HIJAIYAH_ASSET_DIR}"
          --web "${HIJAIYAH_WEB_ASSET_DIR}"
          --stamp "${HIJAIYAH_ASSET_STAMP}"
          --speaker "$<TARGET_FILE:hijaiyah_speaker>"
          --worker "$<TARGET_FILE:hijaiyah_asset_worker>"
  DEPENDS ${HIJAIYAH_ASSET_SOURCES} hijaiyah_speaker hijaiyah_asset_worker
  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}/tools"
  COMMENT "Making the asset trees in ${HIJAIYAH_ASSET_DIR} and ${HIJAIYAH_WEB_ASSET_DIR}"
  VERBATIM)

add_custom_target(assets ALL DEPENDS "${HIJAIYAH_ASSET_STAMP}")
