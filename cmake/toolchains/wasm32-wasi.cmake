# Cross build for WebAssembly under WASI (preview 1) with Debian's clang-19,
# wasm-ld (lld-19), wasi-libc and LLVM's libraries built for wasm32
# (libc++-19-dev-wasm32, libc++abi-19-dev-wasm32, libclang-rt-19-dev-wasm32),
# which have no exceptions. Programs run under node's built-in WASI through
# wasi-run.cjs, which may open files under the source and build folders.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/wasi)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
find_program(CMAKE_STRIP NAMES llvm-strip-19 llvm-strip REQUIRED)
find_program(CMAKE_NM NAMES llvm-nm-19 llvm-nm REQUIRED)

# Debian keeps the WASI headers under /usr/include/wasm32-wasi, beside this
# machine's own, which must not be seen: only libc++'s, the compiler's and
# wasi-libc's, in that order. The libraries are under /usr/lib/wasm32-wasi
# (--sysroot=/usr), and have no exceptions. These are the compiler's own
# arguments, on every line that compiles or links, so that a builder's
# CMAKE_CXX_FLAGS, CMAKE_EXE_LINKER_FLAGS, CXXFLAGS or LDFLAGS add to them
# and never take them away.
execute_process(COMMAND clang++-19 -print-resource-dir OUTPUT_VARIABLE resource_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
set(includes -nostdinc -isystem /usr/include/wasm32-wasi/c++/v1 -isystem ${resource_dir}/include
             -isystem /usr/include/wasm32-wasi)
set(CMAKE_C_COMPILER clang-19 ${includes} --sysroot=/usr)
set(CMAKE_CXX_COMPILER clang++-19 ${includes} -fno-exceptions --sysroot=/usr)

# node runs the programs; where it is not installed, it is named alone, for
# the tests to ask for it. The builder's own emulator, given with
# -DCMAKE_CROSSCOMPILING_EMULATOR, wins.
find_program(ADDER_NODE node)
if(NOT ADDER_NODE)
  set(ADDER_NODE node)
endif()
set(ADDER_WASI_RUN ${ADDER_NODE} ${CMAKE_CURRENT_LIST_DIR}/wasi-run.cjs)
if(NOT DEFINED CACHE{CMAKE_CROSSCOMPILING_EMULATOR})
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ADDER_WASI_RUN} --dir ${CMAKE_SOURCE_DIR} --dir ${CMAKE_BINARY_DIR})
endif()
