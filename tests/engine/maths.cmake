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
