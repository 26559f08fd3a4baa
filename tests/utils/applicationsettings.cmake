spirelle_add_test(tst_applicationsettings
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_applicationsettings.cpp"
  LIBS VRNUtils
  LABELS utils)
