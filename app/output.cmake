# Image output and first-use help: named output sizes, the export dialog,
# the quick-start tutorial.
list(APPEND SPIRELLE_APP_SOURCES
  "${CMAKE_CURRENT_LIST_DIR}/photoformats.cpp" "${CMAKE_CURRENT_LIST_DIR}/photoformats.h"
  "${CMAKE_CURRENT_LIST_DIR}/photoformatcombobox.cpp" "${CMAKE_CURRENT_LIST_DIR}/photoformatcombobox.h"
  "${CMAKE_CURRENT_LIST_DIR}/imageexportdialog.cpp" "${CMAKE_CURRENT_LIST_DIR}/imageexportdialog.h"
  "${CMAKE_CURRENT_LIST_DIR}/imageexportdialog.ui"
  "${CMAKE_CURRENT_LIST_DIR}/tutorialdialog.cpp" "${CMAKE_CURRENT_LIST_DIR}/tutorialdialog.h"
  "${CMAKE_CURRENT_LIST_DIR}/tutorialdialog.ui")
list(APPEND SPIRELLE_APP_LIBS spirelle_inspectors)
