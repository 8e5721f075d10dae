# WASI, for CMake: a program is one static WebAssembly module, named .wasm.
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
