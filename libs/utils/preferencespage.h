#pragma once

#include "vrnutils_export.h"

#include <QIcon>
#include <QString>

class QListWidgetItem;

namespace vrn {

// The protocol of one page of a preferences dialog. A page is a QWidget first
// and a PreferencesPage second; every operation has a default, so a page
// overrides only what it needs.
class VRNUTILS_EXPORT PreferencesPage
{
public:
    PreferencesPage() = default;
    virtual ~PreferencesPage();

    // The page's title in the dialog's page list.
    virtual QString name() const;
    virtual QString tooltip() const;
    virtual QIcon icon() const;
    // A new entry for the page list, owned by the caller; with the icon and
    // centred text when asked for.
    virtual QListWidgetItem* listItem(bool withIcon);
    // Fills the page's widgets from the current settings.
    virtual void init();
    // Stores the page's values; true when they were accepted.
    virtual bool apply();
};

} // namespace vrn
