# The floors of the program, bottom to top, in one list: a file of a floor includes headers of its own floor and
# of the floors below it, never of one above. The rooms of one floor (the windows') may include each other.
# Where a lower floor must reach a higher one it calls a hook that the higher one assigns. Run as a test:
#   cmake -DSRC=<src folder> -P CheckLayering.cmake
# Fails, naming every offending line, when a file includes a header of a floor above its own.

set(floors
  "framework"
  "texts"
  "stores"
  "model"
  "sonogram"
  "controls"
  "dialogs"
  "startwindow mainwindow functions render export library charts import"
  "app")

set(faults "")
set(above "")
# From the top down, each floor is checked against the rooms of every floor above it.
list(REVERSE floors)
foreach(floor IN LISTS floors)
  string(REPLACE " " ";" rooms "${floor}")
  if(above)
    string(REPLACE ";" "|" pattern "${above}")
    foreach(room IN LISTS rooms)
      file(GLOB_RECURSE files ${SRC}/${room}/*.cpp ${SRC}/${room}/*.h)
      foreach(f IN LISTS files)
        file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${pattern})/")
        foreach(line IN LISTS lines)
          file(RELATIVE_PATH rel ${SRC} ${f})
          string(REGEX MATCH "\"[a-z]+/" target "${line}")
          string(REGEX REPLACE "[\"/]" "" target "${target}")
          string(APPEND faults "  ${rel}: ${line}   (${room} is below ${target})\n")
        endforeach()
      endforeach()
    endforeach()
  endif()
  list(APPEND above ${rooms})
endforeach()

if(faults)
  message(FATAL_ERROR "headers included from a floor above (floors include only their own and those below):\n${faults}")
endif()
