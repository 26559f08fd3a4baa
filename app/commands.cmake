# The main window's commands: documents (beyond saving), pictures of the
# fractal (export, save as image, copy, print) and the view, navigation and
# Help-menu commands.
list(APPEND SPIRELLE_APP_SOURCES
  "${CMAKE_CURRENT_LIST_DIR}/mainwindowopen.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/mainwindowimageoutput.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/mainwindowcommands.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/printdialoghook.cpp" "${CMAKE_CURRENT_LIST_DIR}/printdialoghook.h")

# The host of the maker's web site that shows the online gallery.
set(SPIRELLE_WEB_GALLERY_HOST "www.velmora.com" CACHE STRING "Host of the web gallery's page")
set_source_files_properties("${CMAKE_CURRENT_LIST_DIR}/mainwindowcommands.cpp" PROPERTIES
  COMPILE_DEFINITIONS "SPIRELLE_WEB_GALLERY_HOST=\"${SPIRELLE_WEB_GALLERY_HOST}\"")
