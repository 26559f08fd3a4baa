# The task pool, the tile renderer and the off-screen image generator. All of
# them run worker threads, so they also run under ThreadSanitizer. Qt itself is
# not instrumented: its locks are invisible to the sanitizer, so the memory
# operations Qt performs inside its own code (event queues, thread objects,
# container storage) are left unchecked, while every access made by the
# engine's and the tests' code is checked against every synchronisation the
# sanitizer can see (the engine locks with pthread-based standard mutexes).
foreach(test tst_taskmanager tst_fractalcreator tst_imagecreator)
  spirelle_add_test(${test}
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/${test}.cpp
    LIBS spirelle_enginetestsupport
    LABELS engine threads)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
    "TSAN_OPTIONS=string_append: ignore_noninstrumented_modules=1")
endforeach()
