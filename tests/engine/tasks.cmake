# The task pool, the tile renderer and the off-screen image generator. All of
# them run worker threads, so they also run under ThreadSanitizer; Qt's own
# uninstrumented internals get the narrow suppressions next to this file.
set(SPIRELLE_ENGINE_TSAN_SUPPRESSIONS "${CMAKE_CURRENT_LIST_DIR}/threadsanitizer.supp")

foreach(test tst_taskmanager)
  spirelle_add_test(${test}
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/${test}.cpp
    LIBS spirelle_enginetestsupport
    LABELS engine threads)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
    "TSAN_OPTIONS=string_append: suppressions=${SPIRELLE_ENGINE_TSAN_SUPPRESSIONS}")
endforeach()
