/*
 * Fills a combo box from a PhotoFormats table it owns, turns the table's group header rows into
 * disabled, dash-framed entries, and maps between rows and sizes both ways. Selection changes
 * reach listeners as photoFormatChanged carrying the chosen row's size.
 */
#include "photoformatcombobox.h"

#include "photoformats.h"

#include <QStandardItemModel>

namespace {
const int defaultRow = 5;
}

PhotoFormatComboBox::PhotoFormatComboBox(QWidget* parent)
    : QComboBox(parent)
    , formats(new PhotoFormats)
{
    setObjectName(QStringLiteral("PhotoFormatComboBox"));
    insertItems(count(), formats->photoFormats());
    const QList<int> headers = formats->descriptionIndices();
    for (int row : headers)
        makeDescriptionItem(row);
    // Selecting the default before the connection is made keeps this first choice from emitting
    // photoFormatChanged.
    setCurrentIndex(defaultRow);
    connect(this, SIGNAL(currentIndexChanged(int)), this, SLOT(formatIndexChanged(int)));
}

PhotoFormatComboBox::~PhotoFormatComboBox()
{
    delete formats;
}

QSize PhotoFormatComboBox::currentPhotoFormat() const
{
    return formats->sizeForFormat(currentIndex());
}

bool PhotoFormatComboBox::isDefinedPhotoFormat(const QSize& size) const
{
    // Unknown sizes map to row 0, so this is false for them, for Custom and for the Screen row.
    return formats->indexForSize(size) > 1;
}

void PhotoFormatComboBox::setCurrentPhotoFormat(const QSize& size)
{
    setCurrentIndex(formats->indexForSize(size));
}

QSize PhotoFormatComboBox::defaultFormat() const
{
    return formats->defaultFormat();
}

void PhotoFormatComboBox::makeDescriptionItem(int row)
{
    QAbstractItemModel* itemModel = model();
    const QModelIndex index = itemModel->index(row, 0);
    const QString text = itemModel->data(index, Qt::DisplayRole).toString();
    itemModel->setData(index, QStringLiteral("----- %1 -----").arg(text), Qt::DisplayRole);
    itemModel->setData(index, QSize(10, 24), Qt::SizeHintRole);
    if (auto* standardModel = qobject_cast<QStandardItemModel*>(itemModel)) {
        QStandardItem* item = standardModel->itemFromIndex(index);
        // Without the enabled and selectable flags the row can be neither highlighted nor chosen;
        // the cast matches the combo box's default model.
        item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    }
}

void PhotoFormatComboBox::formatIndexChanged(int index)
{
    emit photoFormatChanged(formats->sizeForFormat(index));
}
