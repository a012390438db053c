# The libraries of a phone build, made from their sources under FD_THIRD_PARTY
# (fetched and unpacked by android/app/build.gradle, the versions Debian ships
# for the desktop build), under the same target names the desktop build finds.
if(NOT FD_THIRD_PARTY OR NOT IS_DIRECTORY "${FD_THIRD_PARTY}")
  message(FATAL_ERROR "FD_THIRD_PARTY must name the folder of fetched sources (the Gradle build in android/ sets it)")
endif()
set(tp "${FD_THIRD_PARTY}")
set(BUILD_SHARED_LIBS OFF)

# SDL itself is the shared library the activity loads first; the rest link into the game.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory("${tp}/SDL2" third_party/SDL2)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 ALIAS SDL2)
endif()

set(SDL2IMAGE_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_DEPS_SHARED OFF CACHE BOOL "" FORCE)
foreach(off AVIF JPG JXL TIF WEBP)
  set(SDL2IMAGE_${off} OFF CACHE BOOL "" FORCE)
endforeach()
add_subdirectory("${tp}/SDL2_image" third_party/SDL2_image)  # SVG and PNG need nothing else

set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ OFF CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
add_subdirectory("${tp}/SDL2_ttf" third_party/SDL2_ttf)

set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
foreach(off CMD FLAC MOD MIDI MP3 OPUS VORBIS WAVPACK)
  set(SDL2MIXER_${off} OFF CACHE BOOL "" FORCE)
endforeach()
add_subdirectory("${tp}/SDL2_mixer" third_party/SDL2_mixer)  # the game's sounds are WAV

add_library(PkgConfig::SDL2 INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES "SDL2::SDL2;SDL2_image;SDL2_ttf;SDL2_mixer")

set(BOX2D_BUILD_TESTBED OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
add_subdirectory("${tp}/box2d" third_party/box2d)
if(NOT TARGET box2d::box2d)
  add_library(box2d::box2d ALIAS box2d)
endif()

add_subdirectory("${tp}/spdlog" third_party/spdlog)
add_subdirectory("${tp}/json" third_party/json)

add_library(fd_sqlite3 STATIC "${tp}/sqlite/sqlite3.c")
target_include_directories(fd_sqlite3 PUBLIC "${tp}/sqlite")
target_compile_definitions(fd_sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION)
add_library(SQLite::SQLite3 ALIAS fd_sqlite3)

# No curl is built for the phone yet (it needs one with TLS): the picture
# downloader (platform/net) then refuses every address with its one log line.
add_library(CURL::libcurl INTERFACE IMPORTED GLOBAL)
set_target_properties(CURL::libcurl PROPERTIES INTERFACE_COMPILE_DEFINITIONS FD_NO_CURL)

# Nor libpng or libjpeg: downloaded pictures are decoded by SDL_image's PNG
# loader (its built-in decoder) and nothing else, never by its sniffing loader
# (platform/net/PictureDecoder.cpp); this build's SDL_image has no JPEG.
add_library(PNG::PNG INTERFACE IMPORTED GLOBAL)
set_target_properties(PNG::PNG PROPERTIES INTERFACE_COMPILE_DEFINITIONS FD_SDL_PICTURE_DECODERS)
add_library(JPEG::JPEG INTERFACE IMPORTED GLOBAL)
