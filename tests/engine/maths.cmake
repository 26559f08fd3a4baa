foreach(name fractalrecords calculationmethods sampling colouring)
  spirelle_add_test(tst_${name}
    SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_${name}.cpp"
    LIBS spirelle_engine
    LABELS engine)
endforeach()
