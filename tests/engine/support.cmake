# The engine's test application: a TestApplication that also offers the engine
# its services (task pool, settings and user-data store).
add_library(spirelle_enginetestsupport STATIC
  ${CMAKE_CURRENT_LIST_DIR}/support/enginetestapplication.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/enginetestapplication.h
  ${CMAKE_CURRENT_LIST_DIR}/support/gatetask.cpp ${CMAKE_CURRENT_LIST_DIR}/support/gatetask.h)
target_include_directories(spirelle_enginetestsupport PUBLIC "${CMAKE_CURRENT_LIST_DIR}/support")
target_link_libraries(spirelle_enginetestsupport PUBLIC spirelle_testsupport spirelle_engine)
