#pragma once

#include "vrngui_export.h"

#include "promotion.h"

#include <QPixmap>
#include <QPushButton>

namespace vrn {

class FileDownloader;

// The button of the promotion banner: downloads the promotion's picture and
// shows it scaled to its size, aspect ratio kept.
class VRNGUI_EXPORT PromotionButton : public QPushButton
{
    Q_OBJECT
public:
    // Pictures larger than this, in bytes or in pixels on either side, are
    // not shown.
    static const int MaximumPictureBytes = 4 * 1024 * 1024;
    static const int MaximumPictureSide = 4096;

    explicit PromotionButton(QWidget* parent = nullptr);
    ~PromotionButton() override;

    QSize sizeHint() const override;

public slots:
    // Starts downloading the picture; a download still pending for an
    // earlier promotion is abandoned.
    void setPromotion(Promotion promotion);

protected slots:
    void downloadComplete();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPicture(const QPixmap& picture);

    Promotion m_promotion;
    FileDownloader* m_download = nullptr;
    QPixmap m_picture;
};

} // namespace vrn
