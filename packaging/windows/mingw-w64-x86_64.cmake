# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 GCC (package
# g++-mingw-w64-x86-64-posix). Used for SFML and its dependencies as well as for the
# game, so that all of them agree on the compiler and on where libraries are found.
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=packaging/windows/mingw-w64-x86_64.cmake \
#         -DTESMAR_WINDOWS_DEPS=<prefix of the Windows builds of the libraries> ...

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TESMAR_MINGW x86_64-w64-mingw32)
# The posix flavour: OpenAL Soft's mixer runs on std::thread and std::mutex, which the
# win32 flavour of GCC 12 does not have.
set(CMAKE_C_COMPILER ${TESMAR_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESMAR_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TESMAR_MINGW}-windres)

# Where the libraries built by tools/windows-build.sh are installed. It is a second
# find root beside MinGW's own, so nothing is ever picked up from the Linux host.
set(TESMAR_WINDOWS_DEPS "" CACHE PATH "Prefix of the Windows builds of SFML and its dependencies")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TESMAR_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH /usr/${TESMAR_MINGW} ${TESMAR_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# GNU ld writes the link time into each .exe and .dll; without it the same sources give
# the same bytes, and so the same zip.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--no-insert-timestamp")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,--no-insert-timestamp")
