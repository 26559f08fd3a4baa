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
