#pragma once

#include "application.h"
#include "inisettingsformat.h"

#include "fractalmetatypes.h"

#include "testapplication.h"

#include <QSettings>
#include <QtTest>

// Runs a test object against the program's own application object with its
// services started and its first main window shown. The start-up asks
// nothing: the agreement is accepted, the newsletter subscribed, the first
// run over and the tutorial switched off (a test that wants it on says so).
// The test's own arguments are no documents.
#define SPIRELLE_SHELL_TEST_MAIN(TestObject)                                                              \
    int main(int argc, char** argv)                                                                       \
    {                                                                                                     \
        TestApplication::prepareEnvironment();                                                            \
        registerFractalMetaTypes();                                                                       \
        {                                                                                                 \
            QSettings seed(kelm::iniSettingsFormat(), QSettings::UserScope, QStringLiteral("velmora"),     \
                           QStringLiteral("velmora Fractal"));                                            \
            seed.setValue(QStringLiteral("/general/HasLicenseAccepted"), QStringLiteral(SPIRELLE_VERSION)); \
            seed.setValue(QStringLiteral("/general/HasSubscribed"), true);                                \
            seed.setValue(QStringLiteral("/general/firstRun"), false);                                    \
            seed.setValue(QStringLiteral("MainSettings/ShowTutorial"), false);                            \
        }                                                                                                 \
        int applicationArgc = 1;                                                                          \
        Application application(applicationArgc, argv);                                                   \
        application.setAttribute(Qt::AA_Use96Dpi, true);                                                  \
        application.startServices();                                                                      \
        TestObject test;                                                                                  \
        return QTest::qExec(&test, argc, argv);                                                           \
    }
