# The browser build (Debian's emscripten): the script mode under node for the parity test, and
# the web front end's page in build/web/site.
# The same program as on the desktop, run by node on the real file system.
target_link_options(money-machines PRIVATE -sWASM_ASYNC_COMPILATION=0 -sNODERAWFS=1
  -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)
