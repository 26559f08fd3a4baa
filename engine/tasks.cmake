# Background work: the task pool and its workers, the tile renderer, the
# off-screen image generator, and the application services they rely on.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/task.h
  ${CMAKE_CURRENT_LIST_DIR}/taskmanager.cpp ${CMAKE_CURRENT_LIST_DIR}/taskmanager.h
  ${CMAKE_CURRENT_LIST_DIR}/workerthread.cpp ${CMAKE_CURRENT_LIST_DIR}/workerthread.h
  ${CMAKE_CURRENT_LIST_DIR}/engineservices.cpp ${CMAKE_CURRENT_LIST_DIR}/engineservices.h
  ${CMAKE_CURRENT_LIST_DIR}/fractalcreator.cpp ${CMAKE_CURRENT_LIST_DIR}/fractalcreator.h
  ${CMAKE_CURRENT_LIST_DIR}/imagecreator.cpp ${CMAKE_CURRENT_LIST_DIR}/imagecreator.h)
