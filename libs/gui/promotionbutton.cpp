/*
 * Downloads the promotion picture with a FileDownloader, checks it and shows it as the button's
 * icon. setPromotion() drops any pending download and starts one for a web image address.
 * downloadComplete() accepts only the current download's data, keeps the full-size picture and
 * shows it. resizeEvent() rescales that stored original to each new size.
 */
#include "promotionbutton.h"

#include "filedownloader.h"

#include <QBuffer>
#include <QImageReader>
#include <QResizeEvent>
#include <QUrl>

namespace vrn {

namespace {

// The picture in the bytes, or a null image when they hold none or one too
// large to show.
QImage readPicture(QByteArray data)
{
    // Limits are checked before decoding: the byte count first, then the size read from the image
    // header, so an oversized picture is refused without allocating its pixels. An unreadable
    // format gives an invalid size and a null image.
    if (data.size() > PromotionButton::MaximumPictureBytes)
        return QImage();
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > PromotionButton::MaximumPictureSide
        || size.height() > PromotionButton::MaximumPictureSide)
        return QImage();
    return reader.read();
}

} // namespace

PromotionButton::PromotionButton(QWidget* parent)
    : QPushButton(parent)
{
    setFlat(true);
    setStyleSheet(QStringLiteral("border:none;background:transparent;"));
}

PromotionButton::~PromotionButton()
{
    delete m_download;
}

void PromotionButton::setPromotion(Promotion promotion)
{
    m_promotion = promotion;
    // Deleting the pending download also cuts its connection, so its result never arrives.
    delete m_download;
    m_download = nullptr;
    if (!Promotion::isWebAddress(m_promotion.imageURL()))
        return;
    m_download = new FileDownloader(QUrl(m_promotion.imageURL()), nullptr, nullptr);
    connect(m_download, &FileDownloader::downloaded, this, &PromotionButton::downloadComplete);
}

void PromotionButton::downloadComplete()
{
    auto* download = qobject_cast<FileDownloader*>(sender());
    // Signals from any download other than the current one are ignored.
    if (!download || download != m_download)
        return;
    m_picture = QPixmap::fromImage(readPicture(download->downloadedData()));
    showPicture(m_picture);
    download->deleteLater();
    m_download = nullptr;
    // The parent resizes to the new hint, which through iconSize() is the picture's size.
    if (QWidget* parent = parentWidget())
        parent->adjustSize();
}

QSize PromotionButton::sizeHint() const
{
    return iconSize();
}

void PromotionButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    if (m_picture.isNull())
        return;
    // Scales from the stored original each time, so repeated resizes lose no detail.
    showPicture(m_picture.scaled(event->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
}

void PromotionButton::showPicture(const QPixmap& picture)
{
    setIcon(QIcon(picture));
    setIconSize(picture.size());
}

} // namespace vrn
