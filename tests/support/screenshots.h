#pragma once

#include <QString>

class QWidget;

// Under a real display, SPIRELLE_SCREENSHOTS names a folder that receives
// pictures of windows and dialogs for a person to look at; without it these
// do nothing.
QString screenshotFolder();
void saveScreenshot(QWidget* widget, const QString& name);
