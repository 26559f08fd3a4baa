/*
 * Builds the table of named output sizes as two row-aligned lists, names and sizes, filled in
 * display order by add, so a row number means the same entry in both and in any combo box built
 * from the names. Lookups go both ways: sizeForFormat from row to size, indexForSize from size to
 * the first matching row, and descriptionIndices finds the group header rows by stepping back one
 * row from each group's first size.
 */
#include "photoformats.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Row 5 is the 800 x 600 entry: Custom, Screen, the Web header, 320 x 240 and 640 x 480 come
// before it.
const int defaultRow = 5;

QSize primaryScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the Screen row gets the invalid size, like the header rows.
    return screen ? screen->geometry().size() : QSize();
}

} // namespace

PhotoFormats::PhotoFormats(QObject* parent)
    : QObject(parent)
{
    const QSize header;
    add(tr("Custom"), QSize());
    add(tr("Screen"), primaryScreenSize());
    add(tr("Web"), header);
    add(tr("320 x 240"), QSize(320, 240));
    add(tr("640 x 480"), QSize(640, 480));
    add(tr("800 x 600"), QSize(800, 600));
    add(tr("1024 x 768"), QSize(1024, 768));
    add(tr("1152 x 864"), QSize(1152, 864));
    add(tr("1280 x 1024"), QSize(1280, 1024));
    add(tr("1600 x 1200"), QSize(1600, 1200));
    add(tr("Film and Video"), header);
    add(tr("720 x 480 (NTSC DV)"), QSize(720, 480));
    add(tr("720 x 486 (NTSC D1)"), QSize(720, 486));
    add(tr("720 x 576 (PAL D1/DV)"), QSize(720, 576));
    add(tr("1280 x 720 (HDV/HDTV 720p)"), QSize(1280, 720));
    add(tr("1440 x 1080 (HDV 1080p)"), QSize(1440, 1080));
    add(tr("1828 x 1332 (Cineon Half)"), QSize(1828, 1332));
    add(tr("1920 x 1080 (HDTV 1080p)"), QSize(1920, 1080));
    add(tr("2048 x 1556 (Film 2K)"), QSize(2048, 1556));
    add(tr("3656 x 2664 (Cineon Full)"), QSize(3656, 2664));
    add(tr("4096 x 3112 (Film 4K)"), QSize(4096, 3112));
    add(tr("Photography"), header);
    // The source files are UTF-8; the escapes keep the print labels intact
    // whatever an editor makes of them.
    add(tr("3\u00BD\"\u00D74\u00BD\" (9\u00D712cm)"), QSize(1417, 974));
    add(tr("3\u00BD\"\u00D75\u00BC\" (9\u00D713cm)"), QSize(1500, 1050));
    add(tr("4\"\u00D75,33\" (10\u00D713cm)"), QSize(1500, 1200));
    add(tr("4\"\u00D76\" (10\u00D715cm)"), QSize(1800, 1200));
    add(tr("5\"\u00D77\" (13\u00D718cm)"), QSize(2100, 1500));
    add(tr("5\"\u00D77\u00BD\" (13\u00D719cm)"), QSize(2250, 1500));
    add(tr("6\"\u00D78\" (15\u00D720cm)"), QSize(2400, 1800));
    add(tr("8\"\u00D710\" (20\u00D725cm)"), QSize(3000, 2400));
    add(tr("8\"\u00D712\" (20\u00D730cm)"), QSize(3600, 2400));
    add(tr("10\"\u00D712\" (25\u00D730cm)"), QSize(3600, 3000));
    add(tr("12\"\u00D718\" (30\u00D745cm)"), QSize(5400, 3600));
    add(tr("Facebook"), header);
    add(tr("403 x 403 (Timeline Preview)"), QSize(403, 403));
    add(tr("843 x 403 (Highlighted Post)"), QSize(843, 403));
    add(tr("851 x 315 (Cover Photo)"), QSize(851, 315));
    add(tr("960 x 720 (Photo - Lightbox)"), QSize(960, 720));
    add(tr("2048 x 2048 (Photo - Maximum Size)"), QSize(2048, 2048));
}

void PhotoFormats::add(const QString& name, const QSize& size)
{
    names.append(name);
    sizes.append(size);
}

QSize PhotoFormats::sizeForFormat(int row) const
{
    // Out-of-range rows, such as -1, give the invalid size.
    return sizes.value(row);
}

QSize PhotoFormats::defaultFormat() const
{
    return sizes.at(defaultRow);
}

// Returns the first row whose size matches, so the invalid size lands on Custom at row 0 ahead of
// the headers, and 0 is also the answer when nothing matches.
int PhotoFormats::indexForSize(const QSize& size) const
{
    for (int row = 0; row < sizes.size(); ++row) {
        if (sizes.at(row).width() == size.width() && sizes.at(row).height() == size.height())
            return row;
    }
    return 0;
}

QList<int> PhotoFormats::descriptionIndices() const
{
    // Each group's header stands just before the group's first size.
    const QSize firstOfGroup[] = {QSize(320, 240), QSize(720, 480), QSize(1417, 974), QSize(403, 403)};
    QList<int> rows;
    for (const QSize& first : firstOfGroup)
        rows.append(indexForSize(first) - 1);
    return rows;
}

QStringList PhotoFormats::photoFormats() const
{
    return names;
}
