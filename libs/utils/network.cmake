# Network area of the services library: the proxy service and its log-in
# dialog and preference page, reply time-out, connectivity probe, downloads
# and the newsletter subscription request.
list(APPEND VRNUTILS_SOURCES
  authenticationdialog.cpp authenticationdialog.h authenticationdialog.ui
  filedownloader.cpp filedownloader.h
  network.qrc
  networkconnectivity.cpp networkconnectivity.h
  networkpreferencepage.cpp networkpreferencepage.h networkpreferencepage.ui
  networkreplytimeout.cpp networkreplytimeout.h
  proxyservice.cpp proxyservice.h
  subscriptionservice.cpp subscriptionservice.h)
list(APPEND VRNUTILS_PRIVATE_LIBS spirelle_keychain)
