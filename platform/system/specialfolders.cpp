/*
 * Resolves each special folder through a replaceable function pointer. specialFolderPath calls
 * whichever lookup is current; at first that is systemLookup, which maps each folder onto a
 * QStandardPaths writable location. setSpecialFolderLookup swaps the lookup and hands back the old
 * one, so a test can restore it. The pointer lives in a function-local static, so it exists on
 * first use whatever the order in which statics of other translation units are set up.
 */
#include "specialfolders.h"

#include <QStandardPaths>

namespace vrn::sys {

namespace {

QString systemLookup(SpecialFolder folder)
{
    switch (folder) {
    case SpecialFolder::Desktop:
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case SpecialFolder::Documents:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case SpecialFolder::Fonts:
        return QStandardPaths::writableLocation(QStandardPaths::FontsLocation);
    case SpecialFolder::Programs:
        return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    case SpecialFolder::Music:
        return QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    case SpecialFolder::Videos:
        return QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    case SpecialFolder::Pictures:
        return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    case SpecialFolder::RoamingApplicationData:
    case SpecialFolder::LocalApplicationData:
        // One per-user data folder serves both here; the application's own
        // names are appended by the caller.
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    }
    // Reached only for a value outside the enumeration, which then gets an empty path.
    return QString();
}

SpecialFolderLookup& currentLookup()
{
    static SpecialFolderLookup lookup = &systemLookup;
    return lookup;
}

} // namespace

QString specialFolderPath(SpecialFolder folder)
{
    return currentLookup()(folder);
}

SpecialFolderLookup setSpecialFolderLookup(SpecialFolderLookup lookup)
{
    SpecialFolderLookup previous = currentLookup();
    // A null lookup puts systemLookup back, so specialFolderPath never calls through a null
    // pointer.
    currentLookup() = lookup ? lookup : &systemLookup;
    return previous;
}

} // namespace vrn::sys
