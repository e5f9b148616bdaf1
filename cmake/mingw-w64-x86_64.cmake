# Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix) building for 64-bit Windows. The posix
# flavour is the one whose C++ runtime has std::thread and std::mutex, which Qt needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(zarvento_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   /usr/bin/${zarvento_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${zarvento_mingw}-g++-posix)
set(CMAKE_RC_COMPILER  /usr/bin/${zarvento_mingw}-windres)
set(CMAKE_AR           /usr/bin/${zarvento_mingw}-ar)
set(CMAKE_RANLIB       /usr/bin/${zarvento_mingw}-ranlib)
set(CMAKE_FIND_ROOT_PATH /usr/${zarvento_mingw})
# Programs run on the build machine; libraries, headers and packages come for Windows only.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
