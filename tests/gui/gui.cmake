# The window chrome library VRNGui and the JSON reader beneath it.
foreach(name
    tst_framelesswindowhelper tst_framelesswindow tst_customstyleddialog
    tst_theme tst_splashscreen tst_abovelayout
    tst_aboutdialog tst_euladialog tst_subscriptiondialog
    tst_promotion tst_promotionbanner)
  spirelle_add_test(${name}
    SOURCES "${CMAKE_CURRENT_LIST_DIR}/${name}.cpp"
    LIBS VRNGui
    LABELS gui)
endforeach()

spirelle_add_test(tst_json
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_json.cpp"
  LIBS VRNJson
  LABELS gui)

# Saves pictures of the dialogs and of a frameless window into the folder
# given as argument, for a person to look at (run under xvfb-run).
add_executable(gui_screenshots "${CMAKE_CURRENT_LIST_DIR}/gui_screenshots.cpp")
target_link_libraries(gui_screenshots PRIVATE VRNGui spirelle_testsupport)
