# Foundation of the services library: utilities, folders and resources,
# settings, file dialogs, recent files, file names, preference pages and text
# styling.
list(APPEND VRNUTILS_SOURCES
  accountinformation.cpp accountinformation.h
  filedialoghook.cpp filedialoghook.h
  fileutils.cpp fileutils_dialogs.cpp fileutils_names.cpp fileutils.h
  inheritenum.h
  preferencespage.cpp preferencespage.h
  recentfilehandler.cpp recentfilehandler.h
  settings.cpp settings.h
  uistylehandler.cpp uistylehandler.h uistylehandler.qrc
  utils.cpp utils.h)
list(APPEND VRNUTILS_PRIVATE_LIBS spirelle_system)
