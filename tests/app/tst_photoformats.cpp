/*
 * Checks the PhotoFormats table of named image sizes and the PhotoFormatComboBox built on it. The
 * table has 39 rows, with header rows at 2, 10, 21 and 33 that map to no size. Row 0 is Custom and
 * row 1 is the primary screen's size, so expectations that could collide with the screen are
 * computed from screenSize(). The combo box tests cover its default row, its disabled headers, the
 * photoFormatChanged signal and which sizes count as defined.
 */
#include "photoformatcombobox.h"
#include "photoformats.h"
#include "testapplication.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

class TestPhotoFormats : public QObject
{
    Q_OBJECT
private:
    static QSize screenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }

private slots:
    void tableHasParallelRowsWithHeadersAtTheirPlaces()
    {
        PhotoFormats formats;
        QCOMPARE(formats.photoFormats().size(), 39);
        QCOMPARE(formats.descriptionIndices(), (QList<int>{2, 10, 21, 33}));
        for (int row : formats.descriptionIndices())
            QCOMPARE(formats.sizeForFormat(row), QSize());
        QCOMPARE(formats.defaultFormat(), QSize(800, 600));
        QCOMPARE(formats.sizeForFormat(1), screenSize());
        QCOMPARE(formats.sizeForFormat(38), QSize(2048, 2048));
    }

    void printLabelsKeepTheirCharacters()
    {
        PhotoFormats formats;
        // The Unicode escapes must survive as characters in the labels.
        QCOMPARE(formats.photoFormats().at(22), QString::fromUtf8("3\u00BD\"\u00D74\u00BD\" (9\u00D712cm)"));
        QCOMPARE(formats.photoFormats().at(24), QString::fromUtf8("4\"\u00D75,33\" (10\u00D713cm)"));
        QCOMPARE(formats.sizeForFormat(24), QSize(1500, 1200));
    }

    void indexForSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("row");
        QTest::newRow("invalid is Custom, never a header") << QSize() << 0;
        QTest::newRow("unknown") << QSize(1000, 1000) << 0;
        // The headless screen is 800 x 600 itself, and "Screen" comes first.
        QTest::newRow("default") << QSize(800, 600) << (screenSize() == QSize(800, 600) ? 1 : 5);
        QTest::newRow("named web size") << QSize(1024, 768) << 6;
        QTest::newRow("film 4K") << QSize(4096, 3112) << 20;
        // Print sizes match only in landscape. The swapped size in the next row finds nothing and
        // gives Custom.
        QTest::newRow("print is landscape") << QSize(1417, 974) << 22;
        QTest::newRow("print portrait is unknown") << QSize(974, 1417) << 0;
        // When the screen's size also has a named row, row 1 is chosen.
        QTest::newRow("screen size wins over its named row") << screenSize() << 1;
    }
    void indexForSize()
    {
        QFETCH(QSize, size);
        QFETCH(int, row);
        QCOMPARE(PhotoFormats().indexForSize(size), row);
    }

    void newComboBoxShowsTheDefaultSilently()
    {
        PhotoFormatComboBox box;
        QCOMPARE(box.objectName(), QStringLiteral("PhotoFormatComboBox"));
        // Row 5 holds 800 x 600, the table's default format.
        QCOMPARE(box.currentIndex(), 5);
        QCOMPARE(box.currentPhotoFormat(), QSize(800, 600));
        QCOMPARE(box.itemText(2), QStringLiteral("----- Web -----"));
        QCOMPARE(box.itemText(33), QStringLiteral("----- Facebook -----"));
    }

    void headersCannotBeChosen()
    {
        PhotoFormatComboBox box;
        auto* model = qobject_cast<QStandardItemModel*>(box.model());
        QVERIFY(model);
        for (int row : {2, 10, 21, 33}) {
            const Qt::ItemFlags flags = model->item(row)->flags();
            QVERIFY(!(flags & Qt::ItemIsSelectable));
            QVERIFY(!(flags & Qt::ItemIsEnabled));
            // Headers are neither selectable nor enabled and get a fixed 10 x 24 size hint. Row 3,
            // the first entry under a header, stays enabled.
            QCOMPARE(model->item(row)->data(Qt::SizeHintRole).toSize(), QSize(10, 24));
        }
        QVERIFY(model->item(3)->flags() & Qt::ItemIsEnabled);
    }

    void settingSizesReportsTheNewRow()
    {
        PhotoFormatComboBox box;
        QSignalSpy spy(&box, SIGNAL(photoFormatChanged(QSize)));
        // Moving to row 17, or to row 1 when the screen is 1920 x 1080, emits the signal once.
        box.setCurrentPhotoFormat(QSize(1920, 1080));
        QCOMPARE(spy.size(), 1);
        const int expectedRow = screenSize() == QSize(1920, 1080) ? 1 : 17;
        QCOMPARE(box.currentIndex(), expectedRow);

        box.setCurrentPhotoFormat(QSize(1000, 1000));
        QCOMPARE(box.currentIndex(), 0);
        QCOMPARE(spy.size(), 2);
        // An unknown size switches to Custom and is reported with an invalid size, whose width and
        // height are -1.
        QCOMPARE(spy.last().at(0).toSize(), QSize(-1, -1));

        box.setCurrentPhotoFormat(QSize(1234, 999));
        QCOMPARE(spy.size(), 2); // already Custom: nothing changed
    }

    void definedFormatsExcludeCustomAndScreen()
    {
        PhotoFormatComboBox box;
        QVERIFY(box.isDefinedPhotoFormat(QSize(640, 480)) || screenSize() == QSize(640, 480));
        // The screen row and Custom don't count as defined, and neither do invalid or unlisted
        // sizes. 640 x 480 does count, unless it is also the screen size.
        QVERIFY(!box.isDefinedPhotoFormat(screenSize()));
        QVERIFY(!box.isDefinedPhotoFormat(QSize()));
        QVERIFY(!box.isDefinedPhotoFormat(QSize(1000, 1000)));
    }
};

SPIRELLE_TEST_MAIN(TestPhotoFormats)
#include "tst_photoformats.moc"
