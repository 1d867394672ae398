# The 32-bit Windows build, what the package ships: it runs on 32-bit and
# 64-bit Windows alike. Doubles are computed in SSE2 as on x86_64 so that every
# number comes out the same on all targets (long double stays x87); Pentium 4
# is the oldest processor Windows 7 era machines may have that has SSE2.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_C_FLAGS_INIT "-march=pentium4 -mtune=generic -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-march=pentium4 -mtune=generic -mfpmath=sse")
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
