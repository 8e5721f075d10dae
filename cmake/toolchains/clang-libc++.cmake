# Build with clang and LLVM's C++ library, libc++, the standard library of
# macOS and FreeBSD: Debian's clang-19 and libc++-19-dev. -stdlib=libc++ is
# one of the compiler's own arguments, on every line that compiles or links,
# so that a builder's CMAKE_CXX_FLAGS, CMAKE_EXE_LINKER_FLAGS, CXXFLAGS or
# LDFLAGS add to it and never take it away.
set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19 -stdlib=libc++)
