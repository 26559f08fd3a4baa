/*
 * Checks vrn::Json::jsonToVariantLatin1, which turns JSON text into a QVariant: arrays become
 * lists and objects become maps, while input that is empty, malformed or neither an array nor an
 * object gives a value with no list or map content.
 */
#include "json.h"

#include <QtTest>

class TestJson : public QObject
{
    Q_OBJECT
private slots:
    void convertsArraysOfObjects();
    void emptyForWhatIsNoArrayOrObject_data();
    void emptyForWhatIsNoArrayOrObject();
    void readsUtf8BytesGivenAsLatin1();
};

void TestJson::convertsArraysOfObjects()
{
    const QVariantList list
        = vrn::Json::jsonToVariantLatin1(QStringLiteral(R"([{"title":"Spring","n":3,"on":true},{},"x"])")).toList();
    QCOMPARE(list.size(), 3);
    const QVariantMap first = list.at(0).toMap();
    QCOMPARE(first.value("title").toString(), QStringLiteral("Spring"));
    QCOMPARE(first.value("n").toInt(), 3);
    QCOMPARE(first.value("on").toBool(), true);
    QVERIFY(list.at(1).toMap().isEmpty());
    QCOMPARE(list.at(2).toString(), QStringLiteral("x"));
}

void TestJson::emptyForWhatIsNoArrayOrObject_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("truncated") << QStringLiteral(R"([{"title":"x")");
    QTest::newRow("trailing comma") << QStringLiteral("[1,]");
    QTest::newRow("not json") << QStringLiteral("<html>error</html>");
    // A valid JSON number still counts as empty, since only arrays and objects are read.
    QTest::newRow("bare number") << QStringLiteral("42");
}

void TestJson::emptyForWhatIsNoArrayOrObject()
{
    QFETCH(QString, text);
    const QVariant value = vrn::Json::jsonToVariantLatin1(text);
    QVERIFY(value.toList().isEmpty());
    QVERIFY(value.toMap().isEmpty());
}

void TestJson::readsUtf8BytesGivenAsLatin1()
{
    // A reply body read byte for byte as Latin-1, as the promotion feed does.
    const QByteArray body = QStringLiteral(R"([{"title":"Grüße"}])").toUtf8();
    // The expected title can only come out if the function turns each character back into its byte
    // and decodes those bytes as UTF-8.
    const QVariantList list = vrn::Json::jsonToVariantLatin1(QString::fromLatin1(body)).toList();
    QCOMPARE(list.value(0).toMap().value("title").toString(), QStringLiteral("Grüße"));
}

QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"
