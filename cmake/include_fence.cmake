# Run by the build for one layer: an include whose path climbs with ".." can reach any folder
# from wherever the including file lies, around the include roots that keep the layers apart;
# so none is allowed. FILES holds the layer's files separated by "|"; STAMP is touched when all
# are clean.
string(REPLACE "|" ";" files "${FILES}")
set(bad "")
foreach(f IN LISTS files)
  file(STRINGS "${f}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*[/\\\\])?\\.\\.([/\\\\]|[\">])")
  foreach(h IN LISTS hits)
    string(STRIP "${h}" h)
    string(APPEND bad "\n  ${f}: ${h}")
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "Includes that climb out of their folder with \"..\" (name the header from "
                      "its layer's root instead, e.g. \"engine/engine.h\"):${bad}")
endif()
file(TOUCH "${STAMP}")
