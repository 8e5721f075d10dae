# Cross build for WebAssembly under WASI (preview 1) with Debian's clang-19,
# wasm-ld (lld-19), wasi-libc and LLVM's libraries built for wasm32
# (libc++-19-dev-wasm32, libc++abi-19-dev-wasm32, libclang-rt-19-dev-wasm32).
# Programs and tests run under node's built-in WASI through wasi-run.cjs,
# which gives the unit tests the source and build folders (the corpus, the
# recorded sums). GoogleTest is built from Debian's sources, without
# exceptions or threads, which WASI has not.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/wasi)
set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
find_program(CMAKE_STRIP NAMES llvm-strip-19 llvm-strip REQUIRED)
find_program(CMAKE_NM NAMES llvm-nm-19 llvm-nm REQUIRED)

# Debian keeps the WASI headers under /usr/include/wasm32-wasi, beside this
# machine's own, which must not be seen: only libc++'s, the compiler's and
# wasi-libc's, in that order. The libraries are under /usr/lib/wasm32-wasi.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-resource-dir OUTPUT_VARIABLE resource_dir
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(includes "-nostdinc -isystem /usr/include/wasm32-wasi/c++/v1 -isystem ${resource_dir}/include -isystem /usr/include/wasm32-wasi")
set(CMAKE_C_FLAGS_INIT "${includes}")
set(CMAKE_CXX_FLAGS_INIT "${includes} -fno-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT --sysroot=/usr)
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL_INIT -Wl,--strip-all)
set(CMAKE_DISABLE_FIND_PACKAGE_GTest ON)
set(gtest_disable_pthreads ON CACHE BOOL "WASI has no threads")
# A WebAssembly module is downloaded and compiled before it runs: built for
# size unless asked otherwise, its names and debugging information left out,
# so that the adder.wasm that the tests run is the one released. Where
# binaryen's wasm-opt is installed, clang runs it on every program it links,
# at the same optimisation level.
set(CMAKE_BUILD_TYPE MinSizeRel CACHE STRING "Build type")

find_program(ADDER_NODE node REQUIRED)
set(ADDER_WASI_RUN ${ADDER_NODE} ${CMAKE_CURRENT_LIST_DIR}/wasi-run.cjs)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ADDER_WASI_RUN} --dir ${CMAKE_SOURCE_DIR} --dir ${CMAKE_BINARY_DIR})
