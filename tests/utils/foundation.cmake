# Tests of the services library's foundation.
foreach(name utils fileutilsfolders fileutilsnames fileutilsdialogs settings recentfilehandler
             preferencespage uistylehandler modaldialoganswerer)
  spirelle_add_test(tst_${name}
    SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_${name}.cpp"
    LIBS VRNUtils
    LABELS utils)
endforeach()
# The folder tests give the system layer's special folders roots of their own.
target_include_directories(tst_fileutilsfolders PRIVATE
  $<TARGET_PROPERTY:spirelle_system,INTERFACE_INCLUDE_DIRECTORIES>)
