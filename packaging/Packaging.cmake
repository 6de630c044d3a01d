# Installation in the Debian games layout, and the .deb built from it by CPack
# (packaging/README.md has the commands).
#
#   <prefix>/games/tesmar                  launcher: enters the data folder, starts the game
#   <prefix>/lib/games/tesmar/tesmar       the game itself
#   <prefix>/share/games/tesmar/assets/    images, font, tune and sound effect
#   <prefix>/share/applications/<id>.desktop
#   <prefix>/share/metainfo/<id>.metainfo.xml   AppStream: software centres list the game
#   <prefix>/share/icons/hicolor/NxN/apps/tesmar.png
#   <prefix>/share/man/man6/tesmar.6.gz
#   <prefix>/share/doc/tesmar/copyright    machine-readable (DEP-5): code, assets, font
#   <prefix>/share/doc/tesmar/changelog.gz
#   <prefix>/share/lintian/overrides/tesmar
#
# packaging/changelog is where a release starts: its top entry gives the version the
# project must have, and the date of the manual page and the AppStream release.
#
# The launcher finds the game and its data relative to its own location, so the installed
# tree also runs where it was unpacked (dpkg-deb -x) or installed with another prefix.

include(GNUInstallDirs)

set(TESMAR_INSTALL_LAUNCHERDIR "games" CACHE STRING
    "Folder of the launcher, relative to the install prefix")
set(TESMAR_INSTALL_PROGRAMDIR "lib/games/tesmar" CACHE STRING
    "Folder of the game binary, relative to the install prefix")
set(TESMAR_INSTALL_GAMEDATADIR "${CMAKE_INSTALL_DATAROOTDIR}/games/tesmar" CACHE STRING
    "Folder that holds assets/ and is the game's working directory, relative to the prefix")
set(TESMAR_MAINTAINER
    "Seed 131fab71 maintainers <maintainers@users.noreply.c-seed-131fab71.example>"
    CACHE STRING "Maintainer line of the Debian package")
# Where the screenshots named in the AppStream metadata are published. Software centres
# fetch them from there: only http(s) URLs are accepted, files in the package are not.
set(TESMAR_SCREENSHOT_URL "https://teamdrenn.org/tesmar/screenshots" CACHE STRING
    "Web folder that holds docs/screenshots/*.png, for the AppStream metadata")
# AppStream component id, reverse-DNS. It names the desktop entry and the metainfo
# file; a software centre tracks the game by it, so it never changes once released.
set(TESMAR_APP_ID org.teamdrenn.tesmar)

foreach(dir LAUNCHERDIR PROGRAMDIR GAMEDATADIR)
  if(IS_ABSOLUTE "${TESMAR_INSTALL_${dir}}")
    message(FATAL_ERROR "TESMAR_INSTALL_${dir} must be relative to the install prefix: "
                        "the launcher finds the game from its own place")
  endif()
endforeach()

# Paths from the launcher's folder to the data folder and to the game binary.
file(RELATIVE_PATH TESMAR_DATA_FROM_BIN "/prefix/${TESMAR_INSTALL_LAUNCHERDIR}"
     "/prefix/${TESMAR_INSTALL_GAMEDATADIR}")
file(RELATIVE_PATH TESMAR_PROGRAM_FROM_BIN "/prefix/${TESMAR_INSTALL_LAUNCHERDIR}"
     "/prefix/${TESMAR_INSTALL_PROGRAMDIR}/tesmar")
configure_file(${CMAKE_CURRENT_LIST_DIR}/tesmar.in ${CMAKE_BINARY_DIR}/packaging/tesmar @ONLY)

# The release: the top entry of the changelog.
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog ${CMAKE_BINARY_DIR}/packaging/changelog
               COPYONLY)
file(READ ${CMAKE_CURRENT_LIST_DIR}/changelog changelog_text)
string(REGEX MATCH "^tesmar \\(([^)]+)\\)" _ "${changelog_text}")
set(TESMAR_RELEASE_VERSION "${CMAKE_MATCH_1}")
if(NOT TESMAR_RELEASE_VERSION STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog's top entry is version '${TESMAR_RELEASE_VERSION}' "
                      "but the project is ${PROJECT_VERSION}: add an entry for the release")
endif()
string(REGEX MATCH "\n -- [^\n]+>  (..., [0-9]+ ... [0-9]+ [0-9:]+ [-+][0-9]+)"
       _ "${changelog_text}")
if(NOT CMAKE_MATCH_1)
  message(FATAL_ERROR "packaging/changelog: the top entry has no ' -- name <address>  date' line")
endif()
execute_process(COMMAND date -u -d "${CMAKE_MATCH_1}" +%F OUTPUT_VARIABLE TESMAR_RELEASE_DATE
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date -u -d "${CMAKE_MATCH_1}" +%s OUTPUT_VARIABLE release_epoch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

configure_file(${CMAKE_CURRENT_LIST_DIR}/tesmar.6.in ${CMAKE_BINARY_DIR}/packaging/tesmar.6
               @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tesmar.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${TESMAR_APP_ID}.metainfo.xml @ONLY)
# Debian wants both gzipped at the highest level; -n leaves out the name and time that
# would make each build's file differ.
foreach(file changelog tesmar.6)
  execute_process(COMMAND gzip -9n INPUT_FILE ${CMAKE_BINARY_DIR}/packaging/${file}
                  OUTPUT_FILE ${CMAKE_BINARY_DIR}/packaging/${file}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()

if(NOT EXISTS ${PROJECT_SOURCE_DIR}/assets)
  message(WARNING "assets/ is missing: the installed game will start without its images "
                  "and sounds (tools/gen_assets.py makes them)")
endif()
if(NOT EXISTS ${CMAKE_CURRENT_LIST_DIR}/icons/hicolor)
  message(WARNING "packaging/icons/hicolor is missing: the desktop entry will have no icon "
                  "(tools/gen_assets.py makes it)")
endif()

install(TARGETS tesmar RUNTIME DESTINATION ${TESMAR_INSTALL_PROGRAMDIR})
# A stripped install drops the compiler's version notes too, as Debian's dh_strip does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TESMAR_INSTALL_PROGRAMDIR}/tesmar\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/tesmar DESTINATION ${TESMAR_INSTALL_LAUNCHERDIR})
# The launcher enters the data folder, so it exists even while assets/ is still missing.
install(DIRECTORY DESTINATION ${TESMAR_INSTALL_GAMEDATADIR})
# Only the kinds of file the game reads, so no preview or scratch file is shipped.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${TESMAR_INSTALL_GAMEDATADIR}/assets
        OPTIONAL FILES_MATCHING PATTERN "*.png" PATTERN "*.ttf" PATTERN "*.ogg" PATTERN "*.wav")
# The desktop entry is named after the AppStream id, which launches it.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tesmar.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications RENAME ${TESMAR_APP_ID}.desktop)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${TESMAR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/packaging/tesmar.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tesmar)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME tesmar)
install(DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/icons/hicolor
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons OPTIONAL FILES_MATCHING PATTERN "*.png")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tesmar)
set(CPACK_PACKAGE_VENDOR "Team Drenn")
# Debian shows the first line as the summary and the rest as the long description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "terraforming robot game on a dead planet
A small 2D game: a terraforming robot drives over a dead planet, orders
machines from its mothership and sets them down, until the sky turns blue
and the land green again.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TESMAR_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Reproducible: CPack stamps every entry with SOURCE_DATE_EPOCH, which the project file
# sets at packaging time from the last commit (the changelog's date outside a git
# checkout) unless the environment has one; owners are root:root and entries sorted.
find_package(Git QUIET)
set(CPACK_TESMAR_GIT "${GIT_EXECUTABLE}")
set(CPACK_TESMAR_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_TESMAR_RELEASE_EPOCH "${release_epoch}")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackProject.cmake)
if(NOT TESMAR_DEBIAN_HARDENING)
  message(STATUS "TESMAR_DEBIAN_HARDENING is off: a .deb made from this build lacks "
                 "Debian's hardening (packaging/README.md)")
endif()
include(CPack)
