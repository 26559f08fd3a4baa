/*
 * Checks how the program's start treats a stored license agreement. Each data row seeds a settings
 * file with an agreement version and a language, relaunches this test's own executable in the
 * program role, and then compares the child's exit code, the dialog lines it printed and the
 * agreement value left in the file. main picks the role from the first argument, so one binary is
 * both test runner and program under test. The answers string holds one letter per expected modal
 * dialog, in the order the dialogs appear.
 */
#include "programbody.h"

#include "inisettingsformat.h"

#include "modaldialoganswerer.h"
#include "testapplication.h"

#include <QComboBox>
#include <QMainWindow>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>

// The program body runs in a child process of this test, one per case, with
// a home folder of its own. In the child, a routine that runs as soon as the
// application object exists answers the agreement and newsletter dialogs as
// the case says, reports every modal dialog it answered, and ends the event
// loop with 7 once the main window is on screen.
namespace {

// Environment variable that carries the answer letters from the test case into the child; any
// letter other than 'a' rejects its dialog.
const char* const scenarioVariable = "SPIRELLE_STARTUP_ANSWERS";

void answerStartDialogs()
{
    // Empty when the variable is not set, as in the parent test process, where no answerer or exit
    // watch may be installed.
    const QByteArray answers = qgetenv(scenarioVariable);
    if (answers.isEmpty())
        return;
    // Parented to the application object so it lasts as long as the event loop. One handler is
    // queued per letter, so "ar" accepts the first dialog and rejects the second.
    auto* answerer = new ModalDialogAnswerer(QCoreApplication::instance());
    for (const char answer : answers) {
        answerer->answerWith([answer](QWidget* widget) {
            // The agreement's language list shows the text it opened on.
            QString shown;
            if (auto* languages = widget->findChild<QComboBox*>())
                shown = QLatin1Char(' ') + languages->currentText();
            // Flushed right away so the line is already in the pipe when the child ends soon
            // after.
            std::printf("DIALOG %s%s\n", widget->metaObject()->className(), qPrintable(shown));
            std::fflush(stdout);
            auto* dialog = qobject_cast<QDialog*>(widget);
            if (answer == 'a')
                dialog->accept();
            else
                dialog->reject();
        });
    }
    // Polls every 20 ms; a visible top-level widget holding a QMainWindow means startup got past
    // the dialogs. Exit code 7 lets the parent tell this ending from others, such as the 255 the
    // declined row expects.
    auto* watch = new QTimer(QCoreApplication::instance());
    QObject::connect(watch, &QTimer::timeout, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->findChild<QMainWindow*>())
                QCoreApplication::exit(7);
        }
    });
    watch->start(20);
}

} // namespace

// Runs the routine once the QCoreApplication is constructed, in the test runner as well as in the
// child.
Q_COREAPP_STARTUP_FUNCTION(answerStartDialogs)

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void agreement_data();
    void agreement();
};

// stored is the agreement value put in the file beforehand, empty for none; an empty storedAfter
// means the file must still hold stored afterwards. For example, the declined row expects exit
// 255, only the agreement dialog, and no value in the file.
void TestStartup::agreement_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<QString>("storedAfter");

    const QString version = QStringLiteral(SPIRELLE_VERSION);
    QTest::newRow("first start, agreed") << QString() << QString() << "ar" << 7
        << QStringList{"vrn::EulaDialog English", "vrn::SubscriptionDialog"} << version;
    QTest::newRow("first start, declined") << QString() << QString() << "r" << 255
        << QStringList{"vrn::EulaDialog English"} << QString();
    // A matching stored version skips the agreement, so the single letter rejects the newsletter
    // dialog and the program still starts.
    QTest::newRow("agreed before") << version << QString() << "r" << 7 << QStringList{"vrn::SubscriptionDialog"}
        << version;
    QTest::newRow("agreed to an older version") << "0.9.0" << QString() << "ar" << 7
        << QStringList{"vrn::EulaDialog English", "vrn::SubscriptionDialog"} << version;
    QTest::newRow("German") << QString() << "de" << "ar" << 7
        << QStringList{"vrn::EulaDialog German", "vrn::SubscriptionDialog"} << version;
    // A language other than German still shows the agreement in English.
    QTest::newRow("another language") << QString() << "fr" << "ar" << 7
        << QStringList{"vrn::EulaDialog English", "vrn::SubscriptionDialog"} << version;
}

void TestStartup::agreement()
{
    QFETCH(QString, stored);
    QFETCH(QString, language);
    QFETCH(QString, answers);
    QFETCH(int, exitCode);
    QFETCH(QStringList, dialogs);
    QFETCH(QString, storedAfter);

    // Each case gets a fresh temporary home that is removed at scope end, so settings never carry
    // over between cases. The offscreen platform lets the child show windows without a display.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QLatin1String(scenarioVariable), answers);
    // The scope below destroys seed, which writes the file before the child starts.
    const QString settingsPath = home.filePath(QStringLiteral("config/velmora/velmora Fractal.ini"));
    {
        QSettings seed(settingsPath, kelm::iniSettingsFormat());
        if (!stored.isEmpty())
            seed.setValue(QStringLiteral("/general/HasLicenseAccepted"), stored);
        if (!language.isEmpty())
            seed.setValue(QStringLiteral("Language"), language);
    }

    QProcess child;
    child.setProcessEnvironment(environment);
    // Relaunches this same executable in the program role and waits up to 60 s for it to finish.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--run-program")});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), exitCode);
    // The file must exist after the run, even in rows that seeded nothing.
    QVERIFY(QFile::exists(settingsPath));

    QStringList seen;
    // Only lines with the DIALOG prefix count; mid(7) drops the prefix and its space, leaving for
    // example "vrn::EulaDialog English".
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("DIALOG "))
            seen.append(QString::fromLatin1(line.mid(7)));
    }
    QCOMPARE(seen, dialogs);

    // Read the file itself: the toolkit keeps what this process wrote cached.
    QFile file(settingsPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QSettings::SettingsMap after;
    kelm::readIniSettings(file, after);
    QCOMPARE(after.value(QStringLiteral("general/HasLicenseAccepted")).toString(),
             storedAfter.isEmpty() ? stored : storedAfter);
}

int main(int argc, char** argv)
{
    // With programArgc set to 1, the program sees only the executable name and not the flag.
    if (argc > 1 && qstrcmp(argv[1], "--run-program") == 0) {
        int programArgc = 1;
        return runApplication(programArgc, argv);
    }
    TestApplication application(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
