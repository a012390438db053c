# Cross build for a Debian architecture (tools/test-arm.sh): Debian's cross GCC,
# a debootstrap root of that architecture as the sysroot (it holds the target's
# libraries and headers), and qemu-user to run what the build runs.
#   -DFD_CROSS_TRIPLET=aarch64-linux-gnu -DFD_CROSS_ROOT=/path/to/root -DFD_CROSS_QEMU=qemu-aarch64-static
foreach(v FD_CROSS_TRIPLET FD_CROSS_ROOT FD_CROSS_QEMU)
  if(NOT ${v})
    message(FATAL_ERROR "DebianCross.cmake needs ${v}")
  endif()
endforeach()
# try_compile projects see the same values.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES FD_CROSS_TRIPLET FD_CROSS_ROOT FD_CROSS_QEMU)

set(CMAKE_SYSTEM_NAME Linux)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR "${FD_CROSS_TRIPLET}")
set(CMAKE_C_COMPILER ${FD_CROSS_TRIPLET}-gcc-12)
set(CMAKE_CXX_COMPILER ${FD_CROSS_TRIPLET}-g++-12)
set(CMAKE_SYSROOT "${FD_CROSS_ROOT}")
set(CMAKE_FIND_ROOT_PATH "${FD_CROSS_ROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${FD_CROSS_QEMU} -L "${FD_CROSS_ROOT}")

set(ENV{PKG_CONFIG_SYSROOT_DIR} "${FD_CROSS_ROOT}")
set(ENV{PKG_CONFIG_LIBDIR} "${FD_CROSS_ROOT}/usr/lib/${FD_CROSS_TRIPLET}/pkgconfig:${FD_CROSS_ROOT}/usr/share/pkgconfig")

# On ARM, GCC notes every call whose argument passing changed since GCC 7.1 (a
# matter only when linking with objects of GCC 6 or older): the game and its
# libraries are built by one compiler, so the hundreds of notes say nothing.
string(APPEND CMAKE_CXX_FLAGS_INIT " -Wno-psabi")
