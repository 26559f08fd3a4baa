/*
 * Shows a splash window that paints a pixmap, with a transparent overlay on top holding a message
 * label above a progress bar. The window takes the pixmap's size and is centred on the primary
 * screen. showMessage() sets the text and alignment, and layout() sizes the overlay from the
 * label's font and the bar's hint, then places it by that alignment. Each visible change repaints
 * at once and delivers pending update requests, so the window stays current while startup code
 * blocks the event loop. The label and bar can be swapped or set to null; the accessors then
 * return empty or zero values.
 */
#include "splashscreen.h"

#include "ui_splashscreen.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace vrn {

namespace {

const Qt::WindowFlags splashFlags = Qt::SplashScreen | Qt::FramelessWindowHint;

// Delivers the posted update requests now, so repaints take effect without returning to the event
// loop.
void flush()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

} // namespace

SplashScreen::SplashScreen(const QPixmap& pixmap, Qt::WindowFlags f)
    : QWidget(nullptr, f | splashFlags)
{
    initWidget();
    setPixmap(pixmap);
}

SplashScreen::SplashScreen(QWidget* parent, const QPixmap& pixmap, Qt::WindowFlags f)
    : QWidget(parent, f | splashFlags)
{
    ::Ui::SplashScreen form;
    form.setupUi(this);
    initWidget();
    setPixmap(pixmap);
}

SplashScreen::~SplashScreen() = default;

void SplashScreen::initWidget()
{
    // The overlay is a child, so it paints over the pixmap drawn in paintEvent(). It stays hidden
    // until layout() first shows it.
    m_overlay = new QWidget(this);
    m_overlay->setAttribute(Qt::WA_TranslucentBackground);
    QPalette overlayPalette = m_overlay->palette();
    overlayPalette.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::transparent));
    m_overlay->setAutoFillBackground(false);
    m_overlay->setPalette(overlayPalette);

    m_label = new QLabel;
    m_label->setAutoFillBackground(false);

    m_progressBar = new QProgressBar;
    m_progressBar->setStyleSheet(QStringLiteral("QProgressBar{border: 0px solid grey;background-color:transparent;}"));
    m_progressBar->setAttribute(Qt::WA_TranslucentBackground);
    m_progressBar->setWindowFlags(Qt::FramelessWindowHint);

    auto* box = new QVBoxLayout;
    box->addWidget(m_label);
    box->addWidget(m_progressBar);
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    // Installing the layout makes the label and bar, created without a parent, children of the
    // overlay.
    m_overlay->setLayout(box);

    m_overlay->hide();
    flush();
}

void SplashScreen::setPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    // Transparent areas of the pixmap show through only when it has an alpha channel.
    setAttribute(Qt::WA_TranslucentBackground, pixmap.hasAlpha());
    const int w = pixmap.width();
    const int h = pixmap.height();
    resize(w, h);
    QRect screen;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        screen = primary->geometry();
    // Centres with inclusive edges. A screen from 0 to 1919 and a pixmap 400 wide give x = 959 -
    // 199 = 760, so the window spans 760 to 1159.
    move((screen.left() + screen.right()) / 2 - (w - 1) / 2, (screen.top() + screen.bottom()) / 2 - (h - 1) / 2);
    if (isVisible())
        repaint();
}

void SplashScreen::showMessage(const QString& message, int alignment, const QColor& color)
{
    if (m_label) {
        QPalette labelPalette = m_label->palette();
        labelPalette.setBrush(QPalette::All, QPalette::WindowText, QBrush(color));
        labelPalette.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::transparent));
        m_label->setAutoFillBackground(false);
        m_label->setPalette(labelPalette);
        m_label->setText(message);
    }
    m_alignment = alignment;
    emit messageChanged(message);
    // This is the splash's own placement method, not QWidget::layout().
    layout();
    flush();
}

void SplashScreen::clearMessage()
{
    if (m_label)
        m_label->setText(QString());
}

QString SplashScreen::message() const
{
    return m_label ? m_label->text() : QString();
}

void SplashScreen::setValue(int progress)
{
    if (m_progressBar)
        m_progressBar->setValue(progress);
}

void SplashScreen::setRange(int minimum, int maximum)
{
    if (m_progressBar)
        m_progressBar->setRange(minimum, maximum);
}

void SplashScreen::setMinimum(int minimum)
{
    if (m_progressBar)
        m_progressBar->setMinimum(minimum);
}

void SplashScreen::setMaximum(int maximum)
{
    if (m_progressBar)
        m_progressBar->setMaximum(maximum);
}

void SplashScreen::reset()
{
    if (m_progressBar)
        m_progressBar->reset();
}

int SplashScreen::value() const
{
    return m_progressBar ? m_progressBar->value() : 0;
}

int SplashScreen::minimum() const
{
    return m_progressBar ? m_progressBar->minimum() : 0;
}

int SplashScreen::maximum() const
{
    return m_progressBar ? m_progressBar->maximum() : 0;
}

QLabel* SplashScreen::label() const
{
    return m_label;
}

QProgressBar* SplashScreen::progressBar() const
{
    return m_progressBar;
}

void SplashScreen::setLabel(QLabel* label)
{
    // updateWidget() runs before the pointer changes, because it removes the current label, still
    // held in m_label, from the layout.
    updateWidget(label, m_progressBar);
    QLabel* previous = m_label;
    m_label = label;
    // The old label is deleted unless it is the one passed in. Passing null removes the label, and
    // the accessors then return defaults.
    if (previous && previous != label)
        delete previous;
}

void SplashScreen::setProgressBar(QProgressBar* bar)
{
    updateWidget(m_label, bar);
    QProgressBar* previous = m_progressBar;
    m_progressBar = bar;
    if (previous && previous != bar)
        delete previous;
}

void SplashScreen::updateWidget(QLabel* label, QProgressBar* bar)
{
    QLayout* box = m_overlay->layout();
    if (m_label)
        box->removeWidget(m_label);
    if (m_progressBar)
        box->removeWidget(m_progressBar);
    if (label)
        box->addWidget(label);
    if (bar)
        box->addWidget(bar);
    repaint();
}

void SplashScreen::layout()
{
    m_overlay->adjustSize();

    int w = 0;
    int h = 0;
    if (m_label) {
        // Height is one text line plus 5 pixels, plus the bar's hint height, or plus 20 when there
        // is no bar. Width is the wider of the two hints. Only the height is fixed on the overlay;
        // its width comes from adjustSize().
        h = QFontMetrics(m_label->font()).height() + 5;
        const QSize hint = m_label->sizeHint();
        if (hint.isValid())
            w = hint.width();
    }
    if (m_progressBar) {
        const QSize hint = m_progressBar->sizeHint();
        if (hint.isValid()) {
            h += hint.height();
            w = qMax(w, hint.width());
        }
    } else {
        h += 20;
    }
    m_overlay->setFixedHeight(h);

    const int width = this->width();
    const int height = this->height();
    int x = 0;
    // Left wins over right and right over centre; with no horizontal flag x stays 0. With a width
    // of 400 and w of 150, AlignHCenter gives x = 199 - 75 = 124. AlignBottom with a height of 300
    // and h of 40 gives y = 259.
    if (m_alignment & Qt::AlignLeft)
        x = 0;
    else if (m_alignment & Qt::AlignRight)
        x = (width - 1) - w;
    else if (m_alignment & Qt::AlignHCenter)
        x = (width - 1) / 2 - w / 2;
    int y = 0;
    if (m_alignment & Qt::AlignTop)
        y = 0;
    else if (m_alignment & Qt::AlignBottom)
        y = (height - 1) - h;
    else if (m_alignment & Qt::AlignVCenter)
        y = (height - 1) / 2 - h / 2;

    m_overlay->move(x, y);
    m_overlay->show();
    repaint();
}

void SplashScreen::repaint()
{
    QWidget::repaint();
    flush();
}

void SplashScreen::finish(QWidget* widget)
{
    Q_UNUSED(widget);
    // The widget is ignored and the splash closes at once.
    close();
}

void SplashScreen::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // Drawn unscaled at the origin; setPixmap() has already sized the window to it.
    painter.drawPixmap(0, 0, m_pixmap);
}

} // namespace vrn
