#pragma once

#include <QList>
#include <QObject>
#include <QSize>
#include <QStringList>

// The program's table of named output sizes: screen, web, film and video,
// photographic print and social-network sizes. Header rows and "Custom"
// carry the invalid size.
class PhotoFormats : public QObject
{
    Q_OBJECT
public:
    explicit PhotoFormats(QObject* parent = nullptr);

    QSize sizeForFormat(int row) const;
    QSize defaultFormat() const;
    int indexForSize(const QSize& size) const;
    QList<int> descriptionIndices() const;
    QStringList photoFormats() const;

private:
    void add(const QString& name, const QSize& size);

    QStringList names;
    QList<QSize> sizes;
};
