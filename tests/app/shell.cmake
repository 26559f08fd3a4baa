spirelle_add_test(tst_rulerwidget SOURCES tst_rulerwidget.cpp LIBS spirelle_app LABELS app)
spirelle_add_test(tst_fractalviewcontainer SOURCES tst_fractalviewcontainer.cpp LIBS spirelle_app LABELS app)
spirelle_add_test(tst_inisettingsformat SOURCES tst_inisettingsformat.cpp LIBS kelm1 LABELS app)
spirelle_add_test(tst_framelessmenubar SOURCES tst_framelessmenubar.cpp LIBS spirelle_app LABELS app)
spirelle_add_test(tst_shellmainwindow SOURCES tst_shellmainwindow.cpp
  LIBS spirelle_app spirelle_resources LABELS app)
target_compile_definitions(tst_shellmainwindow PRIVATE SPIRELLE_VERSION="${PROJECT_VERSION}")
spirelle_add_test(tst_startup SOURCES tst_startup.cpp LIBS spirelle_app spirelle_resources LABELS app)
target_compile_definitions(tst_startup PRIVATE SPIRELLE_VERSION="${PROJECT_VERSION}")
