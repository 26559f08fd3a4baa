spirelle_add_test(tst_photoformats SOURCES tst_photoformats.cpp LIBS spirelle_app LABELS app)
spirelle_add_test(tst_outputdialogs
  SOURCES tst_outputdialogs.cpp "${PROJECT_SOURCE_DIR}/resources/spirelle.qrc"
  LIBS spirelle_app spirelle_enginetestsupport
  LABELS app)
