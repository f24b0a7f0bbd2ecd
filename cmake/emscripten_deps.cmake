# Header-only libraries for the browser build. The toolchain searches only its own sysroot, and
# adding /usr/include would put the host's C library ahead of the browser's, so each library's
# own folder is linked into a folder of its own.
set(MM_WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${MM_WEB_HEADERS})
foreach(lib nlohmann CLI stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${MM_WEB_HEADERS}/${lib} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${MM_WEB_HEADERS})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${MM_WEB_HEADERS})
# The game catches what the JSON reader throws (a damaged settings file): the browser's own
# exceptions keep that working at little cost in size.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The browser's libc++ names its coroutines experimental; engine/coroutine.h maps them.
add_compile_options(-Wno-deprecated-experimental-coroutine)
