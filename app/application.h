#pragma once

#include "engineservices.h"
#include "qtsingleapplication.h"

#include <exception>

class ApplicationData;
class TaskManager;

// The program's one application object: owns the task pool and the settings
// and user-data store for the whole run, installs translations, icons, font
// and style sheet, asks for the end-user agreement and offers the newsletter
// at start-up, makes every main window and serves the application-wide
// commands that the main windows forward to it.
class Application : public kelm::QtSingleApplication, public EngineServices
{
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    static Application* instance();

    TaskManager* taskManager() const override;
    ApplicationData* applicationData() const override;

    // False when the user declined the end-user agreement: the program then
    // ends with -1 before its services start.
    bool isLicenseAccepted() const { return m_licenseAccepted; }

    // Starts the framework services; the first main window comes into being.
    void startServices();

    QMainWindow* createMainWindow() override;

    // The whole text file, simplified; empty when it cannot be read.
    static QString readTextFile(const QString& path);

    // An exception that escaped an event handler ends the event loop; the
    // program body throws it again once the loop has returned.
    bool notify(QObject* receiver, QEvent* event) override;
    void rethrowPendingException();

signals:
    void notifyPreferencesChanged(bool updateColorSettings);

public slots:
    // Loads the document into a window of its own, or into the untouched
    // start window.
    void openDocument(QString path);
    void onShowAbout();
    void onShowHelp();
    void onSubscribeNewsletter();

private slots:
    void shouldAcceptLicense(bool& flag);

private:
    void setApplicationIcon();
    void installTranslations();
    void verifyLicense();

    TaskManager* m_taskManager = nullptr;
    ApplicationData* m_applicationData = nullptr;
    bool m_licenseAccepted = true;
    std::exception_ptr m_pendingException;
};
