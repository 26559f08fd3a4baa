/*
 * Default implementations of the page protocol: empty title, tooltip and icon, nothing to load,
 * and an apply that always accepts.
 */
#include "preferencespage.h"

#include <QListWidgetItem>

namespace vrn {

PreferencesPage::~PreferencesPage() = default;

QString PreferencesPage::name() const
{
    return QString();
}

QString PreferencesPage::tooltip() const
{
    return QString();
}

QIcon PreferencesPage::icon() const
{
    return QIcon();
}

QListWidgetItem* PreferencesPage::listItem(bool withIcon)
{
    // Made without a list widget, so the caller inserts it; the flags leave out editing.
    auto* item = new QListWidgetItem(nullptr, QListWidgetItem::Type);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setData(Qt::DisplayRole, name());
    item->setData(Qt::ToolTipRole, tooltip());
    if (withIcon) {
        item->setData(Qt::DecorationRole, icon());
        item->setData(Qt::TextAlignmentRole, int(Qt::AlignHCenter));
    }
    return item;
}

void PreferencesPage::init()
{
}

bool PreferencesPage::apply()
{
    return true;
}

} // namespace vrn
