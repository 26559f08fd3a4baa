/*
 * Checks what the vrn::PreferencesPage interface gives by default, using one widget subclass that
 * overrides nothing and one that supplies a name, tooltip and small blue icon. listItem is tested
 * for both pages, with and without icons, and the defaults of init, apply, name, tooltip and icon
 * must let a dialog handle a page that overrides nothing.
 */
#include "preferencespage.h"
#include "testapplication.h"

#include <QListWidgetItem>
#include <QWidget>
#include <QtTest>

namespace {

// Overrides nothing, so every call reaches the interface's defaults.
class BarePage : public QWidget, public vrn::PreferencesPage
{
};

class NamedPage : public QWidget, public vrn::PreferencesPage
{
public:
    QString name() const override { return QStringLiteral("General"); }
    QString tooltip() const override { return QStringLiteral("General settings"); }
    QIcon icon() const override
    {
        // A filled pixmap so the icon is not null.
        QPixmap pixmap(8, 8);
        pixmap.fill(Qt::blue);
        return QIcon(pixmap);
    }
};

} // namespace

class TestPreferencesPage : public QObject
{
    Q_OBJECT
private slots:
    void listItem_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("withIcon");
        QTest::newRow("bare, icon") << false << true;
        QTest::newRow("bare, no icon") << false << false;
        QTest::newRow("named, icon") << true << true;
        QTest::newRow("named, no icon") << true << false;
    }
    void listItem()
    {
        QFETCH(bool, named);
        QFETCH(bool, withIcon);
        BarePage bare;
        NamedPage namedPage;
        // The cast gives both branches of the conditional one pointer type; NamedPage* and
        // BarePage* alone do not convert to each other.
        vrn::PreferencesPage* page = named ? static_cast<vrn::PreferencesPage*>(&namedPage) : &bare;

        // The item belongs to no list widget, so the scoped pointer owns and deletes it.
        QScopedPointer<QListWidgetItem> item(page->listItem(withIcon));
        QVERIFY(!item->listWidget());
        QCOMPARE(item->type(), int(QListWidgetItem::Type));
        QCOMPARE(item->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        QCOMPARE(item->text(), named ? QStringLiteral("General") : QString());
        QCOMPARE(item->toolTip(), named ? QStringLiteral("General settings") : QString());
        if (withIcon) {
            // With icons the text is centred horizontally and the decoration role is set even for
            // the bare page, whose icon is null.
            QCOMPARE(item->data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter));
            QCOMPARE(item->icon().isNull(), !named);
            QVERIFY(item->data(Qt::DecorationRole).isValid());
        } else {
            // Without icons neither role is set at all.
            QVERIFY(!item->data(Qt::TextAlignmentRole).isValid());
            QVERIFY(!item->data(Qt::DecorationRole).isValid());
        }
    }

    void defaultsNeverBlockTheDialog()
    {
        BarePage page;
        vrn::PreferencesPage& interface = page;
        interface.init();
        QVERIFY(interface.apply());
        QVERIFY(interface.name().isEmpty());
        QVERIFY(interface.tooltip().isEmpty());
        QVERIFY(interface.icon().isNull());
        // A dialog reaches the page's interface from the widget.
        QWidget* widget = &page;
        // The cross-cast from the widget base must land on the same interface subobject as the
        // implicit conversion.
        QCOMPARE(dynamic_cast<vrn::PreferencesPage*>(widget), &interface);
    }
};

SPIRELLE_TEST_MAIN(TestPreferencesPage)
#include "tst_preferencespage.moc"
