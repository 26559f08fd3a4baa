#pragma once

#include "vrngui_export.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace vrn {

// A start-up window showing a picture centred on the screen, with a strip of
// real child widgets (a message label and a progress bar, both on a
// transparent background) placed inside it by the message alignment.
class VRNGUI_EXPORT SplashScreen : public QWidget
{
    Q_OBJECT
public:
    explicit SplashScreen(const QPixmap& pixmap = QPixmap(), Qt::WindowFlags f = Qt::WindowFlags());
    SplashScreen(QWidget* parent, const QPixmap& pixmap = QPixmap(), Qt::WindowFlags f = Qt::WindowFlags());
    ~SplashScreen() override;

    QString message() const;
    int value() const;
    int minimum() const;
    int maximum() const;

    QLabel* label() const;
    QProgressBar* progressBar() const;
    // The previous label or bar, when replaced by another, is deleted.
    void setLabel(QLabel* label);
    void setProgressBar(QProgressBar* bar);
    void updateWidget(QLabel* label, QProgressBar* bar);

    void setPixmap(const QPixmap& pixmap);
    void initWidget();
    // Places the message strip by the alignment of the last message.
    virtual void layout();
    // Paints at once and flushes, for start-ups that block the event loop.
    void repaint();
    void finish(QWidget* widget);

public slots:
    void showMessage(const QString& message, int alignment = Qt::AlignLeft, const QColor& color = Qt::black);
    void clearMessage();
    void setValue(int progress);
    void setRange(int minimum, int maximum);
    void setMinimum(int minimum);
    void setMaximum(int maximum);
    void reset();

signals:
    void messageChanged(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_overlay = nullptr;
    QLabel* m_label = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QPixmap m_pixmap;
    int m_alignment = Qt::AlignLeft | Qt::AlignBottom;
};

} // namespace vrn
