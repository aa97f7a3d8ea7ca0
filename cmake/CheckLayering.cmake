# Libraries link downward only: the model and the sonogram computation are read by windows, exports and tests
# without a window, and the framework knows nothing of the program. Run as a test:
#   cmake -DSRC=<src folder> -P CheckLayering.cmake
# Fails, naming every offending line, when a file includes a header of a folder above it.

set(rules
  "model|mainwindow/|startwindow/|dialogs/"
  "sonogram|mainwindow/|startwindow/|dialogs/"
  "framework|app/|texts/|model/|sonogram/|controls/|startwindow/|mainwindow/|functions/|render/|export/|library/|charts/|import/|dialogs/")

set(faults "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts folder)
  file(GLOB_RECURSE files ${SRC}/${folder}/*.cpp ${SRC}/${folder}/*.h)
  foreach(f IN LISTS files)
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      foreach(above IN LISTS parts)
        if(line MATCHES "\"${above}")
          file(RELATIVE_PATH rel ${SRC} ${f})
          string(APPEND faults "  ${rel}: ${line}\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "headers included against the layering (folders depend downward only):\n${faults}")
endif()
