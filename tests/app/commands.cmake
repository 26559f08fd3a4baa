# The main window's commands against the program's own application object.
foreach(test tst_documentcommands tst_imageoutputcommands tst_windowcommands)
  spirelle_add_test(${test}
    SOURCES ${test}.cpp shelltestmain.h scriptedfiledialog.h
    LIBS spirelle_app spirelle_resources spirelle_enginetestsupport
    LABELS app)
  target_compile_definitions(${test} PRIVATE SPIRELLE_VERSION="${PROJECT_VERSION}")
endforeach()
