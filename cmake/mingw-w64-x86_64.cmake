# Cross build for 64-bit Windows with Debian's mingw-w64 GCC (posix threads):
#   cmake -S . -B build-mingw64 -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake
# Tests run under wine64: the emulator is what ctest and test discovery start
# each test program with.
set(MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

# Debian's wine64 package puts the loader under /usr/lib/wine; the wine
# package, when installed, adds wine64 on the PATH.
find_program(QUILLOMET_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(QUILLOMET_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QUILLOMET_WINE64})
else()
    message(WARNING "No wine64 (Debian package wine64): the tests build, but ctest cannot run them here")
endif()
