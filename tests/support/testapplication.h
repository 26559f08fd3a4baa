#pragma once

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

// The application object of a test run. Like the program's application object
// it offers the one settings store of the run through the invokable settings(),
// which the libraries call by name; here the store is an INI file in a private
// temporary folder, and HOME and the XDG folders point into that folder too, so
// no test ever reads or writes the user's own files.
class TestApplication : public QApplication
{
    Q_OBJECT
public:
    TestApplication(int& argc, char** argv);
    ~TestApplication() override;

    Q_INVOKABLE virtual QSettings* settings();

    // The private folder that stands for the user's home during the run.
    QString homePath() const;

    // Drops every stored setting (between test functions).
    void clearSettings();

    // Points HOME, the XDG folders and the toolkit's test mode into a fresh
    // temporary folder. Called by the constructor before QApplication exists.
    static QString prepareEnvironment();

private:
    QString m_home;
    QSettings* m_settings = nullptr;
};

// Use in place of QTEST_MAIN when the code under test reaches the application's
// settings through the application instance.
#define SPIRELLE_TEST_MAIN_WITH(AppClass, TestObject)          \
    int main(int argc, char** argv)                            \
    {                                                          \
        AppClass app(argc, argv);                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);               \
        TestObject tc;                                         \
        QTEST_SET_MAIN_SOURCE_PATH                             \
        return QTest::qExec(&tc, argc, argv);                  \
    }

#define SPIRELLE_TEST_MAIN(TestObject) SPIRELLE_TEST_MAIN_WITH(TestApplication, TestObject)
