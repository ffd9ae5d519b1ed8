# Cross build for 64-bit Windows with Debian's MinGW-w64 (POSIX threads) compilers, against the
# Qt and libraries that scripts/windows.sh builds into its cache. The cache is
# $TQ_WIN_CACHE, or ~/.cache/tq-ranking/windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(TQ_WIN_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TQ_WIN_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TQ_WIN_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TQ_WIN_TRIPLE}-windres)

if(DEFINED ENV{TQ_WIN_CACHE})
    set(TQ_WIN_CACHE "$ENV{TQ_WIN_CACHE}")
else()
    set(TQ_WIN_CACHE "$ENV{HOME}/.cache/tq-ranking/windows")
endif()
# Qt in its own prefix; libqrencode, libxlsxwriter, zlib and the nlohmann-json headers in the
# sysroot.
set(TQ_WIN_SYSROOT "${TQ_WIN_CACHE}/sysroot")
file(GLOB _tq_qt_prefix LIST_DIRECTORIES true "${TQ_WIN_CACHE}/qt-6*")
set(CMAKE_FIND_ROOT_PATH /usr/${TQ_WIN_TRIPLE} ${TQ_WIN_SYSROOT} ${_tq_qt_prefix})
set(CMAKE_PREFIX_PATH ${TQ_WIN_SYSROOT} ${_tq_qt_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The host's Qt of the same version runs moc, rcc and uic.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# pkg-config looks only at the sysroot's .pc files.
set(ENV{PKG_CONFIG_LIBDIR} "${TQ_WIN_SYSROOT}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
