# Build with clang and LLVM's C++ library, libc++, the standard library of
# macOS and FreeBSD: Debian's clang-19 and libc++-19-dev. GoogleTest is built
# from Debian's sources with the same library, since the installed libgtest
# is built against libstdc++ and cannot link with it.
set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_CXX_FLAGS_INIT -stdlib=libc++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -stdlib=libc++)
set(CMAKE_DISABLE_FIND_PACKAGE_GTest ON)
