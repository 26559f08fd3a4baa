# Network area of the utilities and the shared loopback fixtures.
spirelle_add_test(tst_loopbackhttpserver
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_loopbackhttpserver.cpp"
  LABELS utils)

# The credential store against a real keyring in a private session bus.
spirelle_add_test(tst_keychaincredentialstore
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_keychaincredentialstore.cpp"
  LIBS VRNUtils spirelle_keychain
  LABELS utils
  WRAPPER "${CMAKE_SOURCE_DIR}/tests/support/run-with-keyring")
spirelle_add_test(tst_keychaincredentialstore_nostore
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_keychaincredentialstore_nostore.cpp"
  LIBS spirelle_keychain
  LABELS utils)

spirelle_add_test(tst_proxyservice
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_proxyservice.cpp"
  LIBS VRNUtils spirelle_keychain
  LABELS utils)
spirelle_add_test(tst_networkpreferencepage
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_networkpreferencepage.cpp"
  LIBS VRNUtils spirelle_keychain
  LABELS utils)
spirelle_add_test(tst_networkhelpers
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_networkhelpers.cpp"
  LIBS VRNUtils
  LABELS utils)
spirelle_add_test(tst_subscriptionservice
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_subscriptionservice.cpp"
  LIBS VRNUtils spirelle_keychain
  LABELS utils)
# ... and against a store that holds the name on the bus but never answers.
find_package(Qt5 5.15 REQUIRED COMPONENTS DBus)
spirelle_add_test(tst_keychaincredentialstore_overdue
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_keychaincredentialstore_overdue.cpp"
  LIBS spirelle_keychain Qt5::DBus
  LABELS utils
  WRAPPER dbus-run-session --)
