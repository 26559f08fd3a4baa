// Saves pictures of the library's dialogs and of a frameless window into the
// folder given as the first argument, for a person to look at. Run it on a
// display, for example: xvfb-run -a gui_screenshots /tmp/pictures
#include "aboutdialog.h"
#include "euladialog.h"
#include "framelesswindow.h"
#include "subscriptiondialog.h"

#include "testapplication.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Draws a 256-pixel square on a transparent background: a disc of radius 120 centred at (128,
// 128), shaded by a radial gradient from yellow through magenta to deep blue, leaving an 8-pixel
// transparent margin. It serves both as the dialog's picture and as the frameless window's
// content.
QImage productPicture()
{
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient gradient(128, 128, 120);
    gradient.setColorAt(0, QColor(255, 210, 60));
    gradient.setColorAt(0.6, QColor(200, 40, 120));
    gradient.setColorAt(1, QColor(30, 20, 90));
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(128, 128), 120, 120);
    return image;
}

// Shows and raises the widget, then spins the event loop a fixed 20 times so layout, polish and
// paint events are handled before grab() renders the widget into a pixmap. Hiding it afterwards
// keeps it from covering the next window. Returns false if the PNG cannot be written.
bool save(QWidget* widget, const QDir& folder, const QString& name)
{
    widget->show();
    widget->raise();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    const bool saved = widget->grab().save(folder.filePath(name + ".png"));
    widget->hide();
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    // The application name and version are set before any dialog is built, since the about dialog
    // takes its defaults from them.
    TestApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Spirelle"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    // Without a folder argument the program warns and exits with 2, which keeps this case apart
    // from 1, meaning a picture failed to save.
    if (argc < 2) {
        qWarning("usage: gui_screenshots <folder>");
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath(".") creates the folder and any missing parents, and an existing folder is fine.
    folder.mkpath(QStringLiteral("."));
    // ok gathers every save result with &=, so one failed picture still lets the rest be written
    // and makes the exit code 1.
    bool ok = true;

    vrn::AboutDialog about(nullptr, Qt::WindowFlags(), true);
    about.setFullProductName(QStringLiteral("Spirelle"));
    about.setProductVersion(QStringLiteral("1.0.0"));
    about.setProductPicture(productPicture());
    about.setCredits(QStringLiteral("<p><b>Spirelle</b> explores the Mandelbrot and Julia sets.</p>"
                                    "<p>Thanks to everyone who tried the early versions.</p>"));
    about.setCopyrightYears(QStringLiteral("2009 - 2013"));
    about.setLinkColor(QColor(40, 110, 200));
    ok &= save(&about, folder, QStringLiteral("about"));

    vrn::EulaDialog eula(nullptr, true);
    eula.setLicenseText(QStringLiteral("English"),
                        QStringLiteral("<h3>End user licence agreement</h3><p>Please read these terms carefully "
                                       "before you use the program.</p><p>1. Licence. You may install and use "
                                       "the program on your own computers.</p>"));
    eula.setLicenseText(QStringLiteral("German"), QStringLiteral("<h3>Lizenzvertrag</h3><p>Bitte lesen.</p>"));
    ok &= save(&eula, folder, QStringLiteral("agreement"));

    vrn::SubscriptionDialog plainSubscription(nullptr, false);
    ok &= save(&plainSubscription, folder, QStringLiteral("newsletter-own-sheet"));
    vrn::SubscriptionDialog subscription(nullptr, true);
    // The e-mail field is found by its object name and filled in, so the picture shows a typed
    // address.
    subscription.findChild<QLineEdit*>(QStringLiteral("emailEdit"))->setText(QStringLiteral("ana@example.org"));
    ok &= save(&subscription, folder, QStringLiteral("newsletter"));

    vrn::FramelessWindow window;
    // The content is a menu bar above a label that takes the remaining height (stretch 1), with
    // zero margins so it meets the window's frame.
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menu = new QMenuBar;
    menu->addMenu(QStringLiteral("File"));
    menu->addMenu(QStringLiteral("View"));
    menu->addMenu(QStringLiteral("Help"));
    layout->addWidget(menu);
    auto* view = new QLabel;
    view->setPixmap(QPixmap::fromImage(productPicture()));
    view->setAlignment(Qt::AlignCenter);
    view->setStyleSheet(QStringLiteral("background: #202030;"));
    layout->addWidget(view, 1);
    window.setContentWidget(content);
    window.setStyleSheet(QStringLiteral("#FrameWindow { background: #5a6a80; }"));
    window.setGeometry(40, 40, 480, 360);
    ok &= save(&window, folder, QStringLiteral("frameless-window"));

    return ok ? 0 : 1;
}
