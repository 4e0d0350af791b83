# Cross-building for 64-bit Windows with Debian's MinGW-w64 (POSIX threads,
# which std::thread and Qt's own threads need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(GRIVLO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GRIVLO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GRIVLO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${GRIVLO_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW sysroot and the Windows Qt (added
# to CMAKE_PREFIX_PATH by the caller); programs such as moc and rcc come from
# the host.
set(CMAKE_FIND_ROOT_PATH /usr/${GRIVLO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
