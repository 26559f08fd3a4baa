foreach(name fractalrecords calculationmethods sampling batchkernels)
  spirelle_add_test(tst_${name}
    SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_${name}.cpp"
    LIBS spirelle_engine
    LABELS engine)
endforeach()
# Large areas are coloured on several threads.
spirelle_add_test(tst_colouring
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_colouring.cpp"
  LIBS spirelle_engine
  LABELS engine threads)
# Whole views through the tile renderer on every kernel path. Qt's own locks are
# invisible to ThreadSanitizer, so its uninstrumented internals are left unchecked.
spirelle_add_test(tst_fastview
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_fastview.cpp"
  LIBS spirelle_enginetestsupport
  LABELS engine threads)
set_property(TEST tst_fastview APPEND PROPERTY ENVIRONMENT_MODIFICATION
  "TSAN_OPTIONS=string_append: ignore_noninstrumented_modules=1")
