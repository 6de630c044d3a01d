# Debian's build flags for the packaged game (cmake -DTESMAR_DEBIAN_HARDENING=ON).
#
# Taken from dpkg-buildflags, as a Debian package build takes them, with every
# hardening feature on: the stack protector, _FORTIFY_SOURCE and format checks for the
# compiler; RELRO and BIND_NOW for the linker (Debian's compiler builds PIE already).
# Its -g puts the folders of the build into the debug information; dpkg-buildflags
# maps the source folder out (-ffile-prefix-map) and the build folder is mapped here
# too, so the binary names neither, stripped or not. A DEB_BUILD_MAINT_OPTIONS or
# DEB_*FLAGS_APPEND in the environment still applies, as in a Debian package build.
#
# The flags come before those of the build type: a Release build keeps its -O3.
# Included before any target, so the game, its tests and the benchmark share them.

option(TESMAR_DEBIAN_HARDENING
       "Compile and link with Debian's hardening build flags (dpkg-buildflags)" OFF)

if(TESMAR_DEBIAN_HARDENING)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT DPKG_BUILDFLAGS)
    message(FATAL_ERROR "TESMAR_DEBIAN_HARDENING needs dpkg-buildflags (package dpkg-dev)")
  endif()
  set(maint_options "hardening=+all")
  if(DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
    # Later options win, so the packager's own choice stands.
    string(APPEND maint_options " $ENV{DEB_BUILD_MAINT_OPTIONS}")
  endif()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    # Run from the source folder: that is the folder its -ffile-prefix-map maps to '.'.
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${maint_options}"
              ${DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE debian_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  string(APPEND CMAKE_CXX_FLAGS
         " ${debian_CPPFLAGS} ${debian_CXXFLAGS} -ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${debian_LDFLAGS}")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${debian_LDFLAGS}")
  message(STATUS "Debian build flags: ${debian_CPPFLAGS} ${debian_CXXFLAGS} ${debian_LDFLAGS}")
endif()
