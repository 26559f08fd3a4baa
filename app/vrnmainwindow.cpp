#include "vrnmainwindow.h"

#include "qtsingleapplication.h"

namespace vrn {

MainWindow::MainWindow(QWidget* parent, Qt::WindowFlags flags)
    : kelm::QtMainWindow(parent, flags)
{
}

// The application leaves documents that were never saved out of the list.
MainWindow::~MainWindow()
{
    if (auto* application = qobject_cast<kelm::QtSingleApplication*>(QCoreApplication::instance()))
        application->prependRecentFile(windowFilePath());
}

} // namespace vrn
