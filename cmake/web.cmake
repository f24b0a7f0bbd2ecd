# The browser build (Debian's emscripten): the script mode under node for the parity test, and
# the web front end, which scripts/web puts into one folder with the page and the game's data.

# The same program as on the desktop, run by node on the real file system.
target_link_options(money-machines PRIVATE -sWASM_ASYNC_COMPILATION=0 -sNODERAWFS=1
  -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)

# The web front end: on engine and render only, handed the game by src/app/web.
mm_layer(mm_web STATIC frontends/web mm_engine mm_render)
set(MM_WEB_DIR ${CMAKE_SOURCE_DIR}/src/frontends/web)
add_executable(mm-web src/app/web/main.cpp)
target_link_libraries(mm-web PRIVATE mm_app mm_web)
target_link_options(mm-web PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=ccall,FS,addRunDependency,removeRunDependency"
  "SHELL:--js-library ${MM_WEB_DIR}/mm_web.js" "SHELL:--js-library ${MM_WEB_DIR}/mm_saves.js"
  "SHELL:--js-library ${MM_WEB_DIR}/mm_access.js" --pre-js ${MM_WEB_DIR}/pre.js)
set_target_properties(mm-web PROPERTIES LINK_DEPENDS
  "${MM_WEB_DIR}/mm_web.js;${MM_WEB_DIR}/mm_saves.js;${MM_WEB_DIR}/mm_access.js;${MM_WEB_DIR}/pre.js")
