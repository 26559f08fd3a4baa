#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// Full-width row rectangles written as "0-24 25-49": tables of expected strips,
// bands and dirty rows read more easily this way.
inline QList<QRect> rowRanges(const QString& text, int width)
{
    QList<QRect> rows;
    const QStringList ranges = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& range : ranges) {
        const QStringList ends = range.split(QLatin1Char('-'));
        rows.append(QRect(QPoint(0, ends.at(0).toInt()), QPoint(width - 1, ends.at(1).toInt())));
    }
    return rows;
}
