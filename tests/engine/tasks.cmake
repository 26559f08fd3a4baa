# The task pool, the tile renderer and the off-screen image generator. All of
# them run worker threads, so they also run under ThreadSanitizer. Qt itself is
# not instrumented and its locks are invisible to the sanitizer: the engine
# leaves the memory it hands to Qt's event queue to Qt's side, and the
# suppressions cover what Qt's own threads do at their end. (Ignoring every
# uninstrumented module instead would also hide races between the workers,
# which Qt starts, and the GUI thread.)
foreach(test tst_taskmanager tst_fractalcreator tst_imagecreator)
  spirelle_add_test(${test}
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/${test}.cpp
    LIBS spirelle_enginetestsupport
    LABELS engine threads)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
    "TSAN_OPTIONS=string_append: suppressions=${CMAKE_CURRENT_LIST_DIR}/threadsanitizer.supp")
endforeach()
