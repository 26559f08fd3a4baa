# Network area of the utilities and the shared loopback fixtures.
spirelle_add_test(tst_loopbackhttpserver
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_loopbackhttpserver.cpp"
  LABELS utils)
