# Cross build for 64-bit Windows with Debian's mingw-w64 GCC (posix threads):
#   cmake -S . -B build-mingw64 -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake
# Programs link libgcc, libstdc++ and winpthread statically, so an .exe needs
# no DLL beside it, under Wine or on Windows. Tests run under wine64: the
# emulator is what ctest and test discovery start each test program with.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Debian's wine64 package puts the loader under /usr/lib/wine; the wine
# package, when installed, adds wine64 on the PATH.
find_program(QUILLOMET_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(QUILLOMET_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QUILLOMET_WINE64})
else()
    message(WARNING "No wine64 (Debian package wine64): the tests build, but ctest cannot run them here")
endif()
