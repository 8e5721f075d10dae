# Build with clang and LLVM's C++ library, libc++, the standard library of
# macOS and FreeBSD: Debian's clang-19 and libc++-19-dev.
set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_CXX_FLAGS_INIT -stdlib=libc++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -stdlib=libc++)
