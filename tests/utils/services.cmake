# Tests of the services of VRNUtils: command registry, help manager,
# translations, update check and its page, shared menu bar.
spirelle_add_test(tst_commandstorage
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_commandstorage.cpp"
  LIBS VRNUtils
  LABELS utils)

# Writes a distributor file beside itself: kept in a folder of its own so that
# no other test sees that file.
spirelle_add_test(tst_helpmanager
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_helpmanager.cpp"
  LIBS VRNUtils
  LABELS utils)
set_target_properties(tst_helpmanager PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/helpmanager")

# Writes its own language lists beside itself: a folder of its own as well.
spirelle_add_test(tst_i18nsupport
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_i18nsupport.cpp"
  LIBS VRNUtils
  LABELS utils)
set_target_properties(tst_i18nsupport PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/i18nsupport")

# The installation's language folder, put beside the test as beside the program.
spirelle_add_test(tst_translations
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_translations.cpp"
  LIBS VRNUtils
  LABELS utils)
vrnutils_add_language_folder(tst_translations)

spirelle_add_test(tst_menubar
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_menubar.cpp"
  LIBS VRNUtils
  LABELS utils)

spirelle_add_test(tst_updateservice
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_updateservice.cpp"
  LIBS VRNUtils spirelle_keychain
  LABELS utils)

spirelle_add_test(tst_updatepreferencepage
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_updatepreferencepage.cpp"
  LIBS VRNUtils
  LABELS utils)
