# Cross build for 32-bit Windows with Debian's mingw-w64 GCC (posix threads):
#   cmake -S . -B build-mingw32 -G Ninja --toolchain cmake/mingw-w64-i686.cmake
# Built only: running 32-bit programs would need wine32.
set(MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
