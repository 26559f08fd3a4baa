# Services of VRNUtils: the help manager and the command registry, the
# interface translations and the language list, the update check and its
# preferences page, and the shared menu bar.
list(APPEND VRNUTILS_SOURCES
  commandstorage.cpp commandstorage.h
  helpmanager.cpp helpmanager.h
  i18nsupport.cpp i18nsupport.h
  menubar.cpp menubar.h
  menubarevent.cpp menubarevent.h
  padfiledocument.cpp padfiledocument.h
  updatepreferencepage.cpp updatepreferencepage.h updatepreferencepage.ui
  updateservice.cpp updateservice.h
  updatesession.cpp updatesession.h
  "${PROJECT_SOURCE_DIR}/resources/vrnutils.qrc")

# The library's translations. At run time the library looks for them, and for
# the language list "i18n.dat", in the folder "i18n" beside the executable;
# vrnutils_add_language_folder(<target>) puts them there for a program or test.
qt5_add_translation(vrnutils_qm_files "${CMAKE_CURRENT_SOURCE_DIR}/translations/vrn_de.ts")
set(vrnutils_language_files ${vrnutils_qm_files} "${CMAKE_CURRENT_SOURCE_DIR}/translations/i18n.dat")

# The toolkit's own texts in each offered language: "qt_<code>.qm" and the
# files it draws on.
get_target_property(vrnutils_qmake Qt5::qmake IMPORTED_LOCATION)
execute_process(COMMAND "${vrnutils_qmake}" -query QT_INSTALL_TRANSLATIONS
  OUTPUT_VARIABLE vrnutils_qt_translations OUTPUT_STRIP_TRAILING_WHITESPACE)
foreach(code de)
  foreach(catalogue qt qtbase qtscript qtmultimedia qtxmlpatterns)
    set(file "${vrnutils_qt_translations}/${catalogue}_${code}.qm")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "${file} is missing: the package qttranslations5-l10n provides it (scripts/install-deps)")
    endif()
    list(APPEND vrnutils_language_files "${file}")
  endforeach()
endforeach()
add_custom_target(vrnutils_translations DEPENDS ${vrnutils_qm_files})
set_property(GLOBAL PROPERTY VRNUTILS_LANGUAGE_FILES ${vrnutils_language_files})

# Copies the language list and the translations into "i18n" in the folder
# where <target> is built. Further translation files (the program's own) may
# be passed after the target.
function(vrnutils_add_language_folder target)
  get_property(files GLOBAL PROPERTY VRNUTILS_LANGUAGE_FILES)
  list(APPEND files ${ARGN})
  get_target_property(dir ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT dir)
    get_target_property(dir ${target} BINARY_DIR)
  endif()
  file(RELATIVE_PATH name "${CMAKE_BINARY_DIR}" "${dir}/i18n")
  string(MAKE_C_IDENTIFIER "languages_${name}" folder_target)
  if(NOT TARGET ${folder_target})
    set(outputs)
    foreach(file IN LISTS files)
      get_filename_component(file_name "${file}" NAME)
      list(APPEND outputs "${dir}/i18n/${file_name}")
      add_custom_command(OUTPUT "${dir}/i18n/${file_name}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}/i18n"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different "${file}" "${dir}/i18n/${file_name}"
        DEPENDS "${file}"
        VERBATIM)
    endforeach()
    add_custom_target(${folder_target} DEPENDS ${outputs})
    add_dependencies(${folder_target} vrnutils_translations)
  endif()
  add_dependencies(${target} ${folder_target})
endfunction()
