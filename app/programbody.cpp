/*
 * Runs the program: registers the fractal meta types, builds the application on the stack, places
 * the first main window's host from stored settings, and runs the event loop. runGuarded wraps all
 * of it so that an escaping exception becomes one message box.
 */
#include "programbody.h"

#include "application.h"

#include "fractalmetatypes.h"
#include "framelesswindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QSettings>

void placeMainWindowHost(QWidget* mainWindow, QSettings* settings)
{
    if (!mainWindow)
        return;
    QWidget* host = mainWindow->window();
    // With no stored value the window starts maximised; that path acts only on a frameless host.
    if (settings->value(QStringLiteral("Window/isMaximized"), true).toBool()) {
        if (auto* frameless = qobject_cast<vrn::FramelessWindow*>(host))
            frameless->setFullScreen(true);
    } else {
        host->setGeometry(settings->value(QStringLiteral("Window/Geometry"), host->geometry()).toRect());
    }
}

int runApplication(int& argc, char** argv)
{
    registerFractalMetaTypes();

    Application application(argc, argv);
    if (!application.isLicenseAccepted())
        return -1;
    QCoreApplication::processEvents();
    application.startServices();

    placeMainWindowHost(application.mainWindow(), application.settings());

    const int result = kelm::QtSingleApplication::exec();
    application.rethrowPendingException();
    return result;
}

int runGuarded(int& argc, char** argv)
{
    try {
        return runApplication(argc, argv);
    } catch (...) {
        // Unwinding has already destroyed the Application from runApplication, so a plain
        // QApplication is built here to show the box.
        QApplication application(argc, argv);
        QMessageBox::critical(QApplication::activeWindow(), QObject::tr("An error has occurred."),
                              QObject::tr("An unexpected and unrecoverable problem has occurred.")
                                  + QObject::tr(" You may need to re-install the application"),
                              QMessageBox::Ok, QMessageBox::NoButton);
        return -1;
    }
}
