# The program for the browser, compiled with emscripten against the C libraries that
# tools/web/build-libs made from Debian's source packages (HIJAIYAH_WEB_PREFIX). The screens
# and the engine are the desktop's own sources; engine/sdl/ differs only in its web_* files
# and in the mixer and font engine being linked in rather than loaded when needed.

set(HIJAIYAH_WEB_PREFIX "" CACHE PATH "The prefix tools/web/build-libs printed")
if(NOT EXISTS "${HIJAIYAH_WEB_PREFIX}/libs.txt")
  message(FATAL_ERROR "HIJAIYAH_WEB_PREFIX must name the prefix that tools/web/build-libs made")
endif()
file(STRINGS "${HIJAIYAH_WEB_PREFIX}/libs.txt" web_library_names)
set(web_libraries)
foreach(name ${web_library_names})
  # By path: emscripten would take -lSDL2_mixer for a request of its own downloaded copy.
  list(APPEND web_libraries "${HIJAIYAH_WEB_PREFIX}/lib/${name}")
endforeach()
set(web_includes "${HIJAIYAH_WEB_PREFIX}/include" "${HIJAIYAH_WEB_PREFIX}/include/SDL2")
# EM_ASM's JavaScript names its arguments $0, $1, ...
add_compile_options(-Wno-dollar-in-identifier-extension)

hijaiyah_sources(ENGINE_SOURCES engine)
add_library(hijaiyah_engine STATIC ${ENGINE_SOURCES})
target_include_directories(hijaiyah_engine PUBLIC ${CMAKE_SOURCE_DIR} ${web_includes})

hijaiyah_sources(HEADLESS_SOURCES engine/headless)
add_library(hijaiyah_headless STATIC ${HEADLESS_SOURCES})
target_link_libraries(hijaiyah_headless PUBLIC hijaiyah_engine)

# What only a desktop does: load libraries when needed, start programs, run a window's own
# frame loop, switch a display's full screen, ask OpenGL what draws it.
hijaiyah_sources(SDL_SOURCES engine/sdl)
list(FILTER SDL_SOURCES EXCLUDE REGEX
     "/(mixer_library|font_library|xdg_link_opener|message_box|window_runner|full_screen|software_gl)\\.cpp$")
add_library(hijaiyah_sdl STATIC ${SDL_SOURCES})
target_link_libraries(hijaiyah_sdl PUBLIC hijaiyah_engine)

hijaiyah_sources(APP_SOURCES shell menus learning play)
add_library(hijaiyah_app STATIC ${APP_SOURCES})
target_link_libraries(hijaiyah_app PUBLIC hijaiyah_engine)

add_library(hijaiyah_cli STATIC app/command_line.cpp)
target_link_libraries(hijaiyah_cli PUBLIC hijaiyah_app)

add_executable(hijaiyah app/web_main.cpp)
set_target_properties(hijaiyah PROPERTIES SUFFIX ".js")
target_link_libraries(hijaiyah PRIVATE hijaiyah_cli hijaiyah_headless hijaiyah_app hijaiyah_sdl
                                       ${web_libraries})
target_link_options(hijaiyah PRIVATE
  # The page grows the heap as screens load their pictures; no threads, so no special headers
  # are needed from the server.
  "-sALLOW_MEMORY_GROWTH=1"
  "-sENVIRONMENT=web"
  "-sFORCE_FILESYSTEM=1"
  "-lidbfs.js"
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\",\"UTF8ToString\",\"ccall\",\"addRunDependency\",\"removeRunDependency\"]"
  # SDL's web glue calls these from its JavaScript; emscripten 3.1.6 does not add them itself.
  # (Read from a file: their names begin with a $, which no build tool passes on untouched.)
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json")
