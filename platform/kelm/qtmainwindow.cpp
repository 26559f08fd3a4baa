/*
 * A QMainWindow base that hides its direct child top-level windows, such as floating docks,
 * whenever it is hidden and restores them when it is shown again. Each window it hides is marked
 * with a dynamic property, so only those come back.
 */
#include "qtmainwindow.h"

#include <QEvent>
#include <QVariant>

namespace kelm {

namespace {
const char* const hiddenWithWindow = "kelmHiddenWithWindow";
}

QtMainWindow::QtMainWindow(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
}

QtMainWindow::~QtMainWindow() = default;

void QtMainWindow::setWindowFilePath(const QString& path)
{
    QMainWindow::setWindowFilePath(path);
}

bool QtMainWindow::event(QEvent* event)
{
    // Children are hidden before the base class processes Hide and reopened only after it has
    // processed Show.
    if (event->type() == QEvent::Hide)
        hideChildWindows();
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::Show)
        showChildWindows();
    return handled;
}

// Child windows (floating docks, modeless dialogs) go away with their main
// window and come back with it.
void QtMainWindow::showChildWindows()
{
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() && child->property(hiddenWithWindow).toBool()) {
            // Clearing the mark means a later Show leaves this window alone unless a new Hide
            // marks it again.
            child->setProperty(hiddenWithWindow, QVariant());
            child->show();
        }
    }
}

void QtMainWindow::hideChildWindows()
{
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Only visible windows are marked, so a dialog the user had closed stays closed when the
        // main window returns.
        if (child->isWindow() && child->isVisible()) {
            child->setProperty(hiddenWithWindow, true);
            child->hide();
        }
    }
}

} // namespace kelm
