# Cross-builds for Windows x64 with Debian's mingw-w64 (posix threads: Qt needs std::thread).
# RANGLISTE_WINDOWS_PREFIX lists the folders of the cross-built libraries (Qt, libjpeg-turbo,
# GoogleTest and the rest, one folder each); scripts/windows-deps prints them, scripts/windows sets it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw}-windres)
set(CMAKE_AR ${mingw}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${mingw}-gcc-ranlib-posix CACHE FILEPATH "")

# try_compile projects read this file again; they need the same folders.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES RANGLISTE_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${mingw} ${RANGLISTE_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the cross-built libraries' files, never this machine's Linux ones.
set(pkgconfig_ordner)
foreach(ordner IN LISTS RANGLISTE_WINDOWS_PREFIX)
  list(APPEND pkgconfig_ordner ${ordner}/lib/pkgconfig)
endforeach()
string(REPLACE ";" ":" pkgconfig_ordner "${pkgconfig_ordner}")
set(ENV{PKG_CONFIG_LIBDIR} "${pkgconfig_ordner}")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# CTest runs the test programs under wine.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
