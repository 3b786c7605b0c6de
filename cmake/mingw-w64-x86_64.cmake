# Cross-compiling for 64-bit Windows with Debian's MinGW-w64. The -posix
# compilers are named directly: their thread model gives std::thread and
# std::mutex, which Qt needs, without switching the machine's alternatives.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZUZHRA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZUZHRA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZUZHRA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ZUZHRA_MINGW}-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ZUZHRA_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
