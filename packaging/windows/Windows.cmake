# The Windows build of the game, made by tools/windows-build.sh with the MinGW toolchain
# file beside this one:
#
#   tesmar.exe             a GUI program (no console window), SFML, FreeType, Ogg,
#                          Vorbis, FLAC and the GCC runtime linked in; icon and version
#                          information from its resources
#   OpenAL32.dll           OpenAL Soft, the one library that ships on its own (LGPL)
#   assets/                images, font, tune and sound effect
#   README.txt             for players
#   LICENSE.txt, licenses/ the game's licence and those of everything it ships
#
# `cmake --install` lays this tree out; the script zips it.

if(NOT IS_DIRECTORY "${TESMAR_WINDOWS_DEPS}/lib")
  message(FATAL_ERROR "TESMAR_WINDOWS_DEPS must name the Windows builds of SFML and its "
                      "dependencies (tools/windows-build.sh makes them)")
endif()

# sfml-main supplies WinMain, which calls main(): the game's entry point stays as it is.
find_package(SFML 2.5 COMPONENTS main REQUIRED)
set_target_properties(tesmar PROPERTIES WIN32_EXECUTABLE TRUE)
target_link_libraries(tesmar PRIVATE sfml-main)
# libgcc, libstdc++ and winpthread linked in too, so that no MinGW DLL has to ship. The
# release build is stripped as it is linked: strip would stamp the time of day into it.
target_link_options(tesmar PRIVATE -static $<$<OR:$<CONFIG:Release>,$<CONFIG:MinSizeRel>>:-s>)

# The icon is made from the generated desktop icons, so it always matches them.
find_program(TESMAR_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT TESMAR_PYTHON)
  find_program(TESMAR_PYTHON NAMES python3 REQUIRED)
endif()
set(icon_sizes 48 64 128 256)
set(icon_pngs)
foreach(size ${icon_sizes})
  list(APPEND icon_pngs ${PROJECT_SOURCE_DIR}/packaging/icons/hicolor/${size}x${size}/apps/tesmar.png)
endforeach()
set(TESMAR_ICO ${CMAKE_CURRENT_BINARY_DIR}/tesmar.ico)
add_custom_command(
  OUTPUT ${TESMAR_ICO}
  COMMAND ${TESMAR_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/make_ico.py ${TESMAR_ICO} ${icon_pngs}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make_ico.py ${icon_pngs}
  COMMENT "Making tesmar.ico from the desktop icons")

enable_language(RC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tesmar.rc.in ${CMAKE_CURRENT_BINARY_DIR}/tesmar.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/tesmar.rc PROPERTIES
                            OBJECT_DEPENDS ${TESMAR_ICO})
target_sources(tesmar PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/tesmar.rc)

set(openal_dll ${TESMAR_WINDOWS_DEPS}/bin/OpenAL32.dll)
if(NOT EXISTS ${openal_dll})
  message(FATAL_ERROR "${openal_dll} is missing: the game needs it beside tesmar.exe")
endif()

install(TARGETS tesmar RUNTIME DESTINATION .)
install(FILES ${openal_dll} DESTINATION .)
# Only the kinds of file the game reads, so no preview or scratch file is shipped.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION assets
        FILES_MATCHING PATTERN "*.png" PATTERN "*.ttf" PATTERN "*.ogg" PATTERN "*.wav")
install(FILES ${CMAKE_CURRENT_LIST_DIR}/README.txt DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt OPTIONAL)
install(FILES ${PROJECT_SOURCE_DIR}/assets/LICENSE.txt DESTINATION licenses
        RENAME Tesmar-assets.txt)
install(FILES ${PROJECT_SOURCE_DIR}/assets/font/LICENSE.txt DESTINATION licenses
        RENAME Tesmar-font.txt)
# The libraries' licences and where their sources are, gathered with their builds.
install(DIRECTORY ${TESMAR_WINDOWS_DEPS}/licenses/ DESTINATION licenses)
