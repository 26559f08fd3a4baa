# The fractal document: its model, renderer and view, its file format, and the
# settings and user-data store with the bookmark and colour-preset libraries.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/boundedread.cpp ${CMAKE_CURRENT_LIST_DIR}/boundedread.h
  ${CMAKE_CURRENT_LIST_DIR}/recordchecks.cpp ${CMAKE_CURRENT_LIST_DIR}/recordchecks.h
  ${CMAKE_CURRENT_LIST_DIR}/libraryfile.cpp ${CMAKE_CURRENT_LIST_DIR}/libraryfile.h
  ${CMAKE_CURRENT_LIST_DIR}/applicationdata.cpp ${CMAKE_CURRENT_LIST_DIR}/applicationdata.h
  ${CMAKE_CURRENT_LIST_DIR}/documentfile.cpp ${CMAKE_CURRENT_LIST_DIR}/documentfile.h
  ${CMAKE_CURRENT_LIST_DIR}/fractalmodel.cpp ${CMAKE_CURRENT_LIST_DIR}/fractalmodel.h
  ${CMAKE_CURRENT_LIST_DIR}/fractalrenderer.cpp ${CMAKE_CURRENT_LIST_DIR}/fractalrenderer.h
  ${CMAKE_CURRENT_LIST_DIR}/imageview.cpp ${CMAKE_CURRENT_LIST_DIR}/imageview.h
  ${CMAKE_CURRENT_LIST_DIR}/../resources/engine.qrc)
list(APPEND ENGINE_LIBS VRNUtils Qt5::Widgets)
