# The fractal document: store and libraries, file format, model, renderer and
# view. The renderer and view tests run the task pool, so they also run under
# ThreadSanitizer.
spirelle_add_test(tst_applicationdata
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_applicationdata.cpp
          ${PROJECT_SOURCE_DIR}/tools/builtinlibraries.cpp ${PROJECT_SOURCE_DIR}/tools/builtinlibraries.h
  LIBS spirelle_engine
  LABELS engine)
target_include_directories(tst_applicationdata PRIVATE ${PROJECT_SOURCE_DIR}/tools)

foreach(name documentfile fractalmodel)
  spirelle_add_test(tst_${name}
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_${name}.cpp
    LIBS spirelle_enginetestsupport
    LABELS engine)
endforeach()

foreach(name fractalrenderer imageview)
  spirelle_add_test(tst_${name}
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_${name}.cpp
    LIBS spirelle_enginetestsupport
    LABELS engine threads)
  set_property(TEST tst_${name} APPEND PROPERTY ENVIRONMENT_MODIFICATION
    "TSAN_OPTIONS=string_append: suppressions=${CMAKE_CURRENT_LIST_DIR}/threadsanitizer.supp")
endforeach()
