/*
 * Saves PNG pictures of widgets into the folder named by SPIRELLE_SCREENSHOTS, showing a hidden
 * widget first; with the variable unset or empty nothing happens.
 */
#include "screenshots.h"

#include <QDir>
#include <QTest>
#include <QWidget>

QString screenshotFolder()
{
    return qEnvironmentVariable("SPIRELLE_SCREENSHOTS");
}

void saveScreenshot(QWidget* widget, const QString& name)
{
    const QString folder = screenshotFolder();
    if (folder.isEmpty())
        return;
    if (!widget->isVisible())
        widget->show();
    QTest::qWait(300); // let the window system paint it
    widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
