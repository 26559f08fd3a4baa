foreach(name fractalrecords calculationmethods sampling batchkernels)
  spirelle_add_test(tst_${name}
    SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_${name}.cpp"
    LIBS spirelle_engine
    LABELS engine)
endforeach()
# Large areas are coloured on several threads. Qt Test's own watchdog thread
# ends through Qt's locks, which the sanitizer cannot see (see the suppressions).
spirelle_add_test(tst_colouring
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_colouring.cpp"
  LIBS spirelle_engine
  LABELS engine threads)
set_property(TEST tst_colouring APPEND PROPERTY ENVIRONMENT_MODIFICATION
  "TSAN_OPTIONS=string_append: suppressions=${CMAKE_CURRENT_LIST_DIR}/threadsanitizer.supp")
# Whole views through the tile renderer on every kernel path (see tasks.cmake
# for the sanitizer's view of Qt).
spirelle_add_test(tst_fastview
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_fastview.cpp"
  LIBS spirelle_enginetestsupport
  LABELS engine threads)
set_property(TEST tst_fastview APPEND PROPERTY ENVIRONMENT_MODIFICATION
  "TSAN_OPTIONS=string_append: suppressions=${CMAKE_CURRENT_LIST_DIR}/threadsanitizer.supp")
