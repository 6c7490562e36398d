// The wire codec of the server: form bodies in, variable lists out.
#include "FormCodec.h"
#include "net/VellConnector.h"

#include <QByteArray>
#include <QTest>
#include <QUrl>

using namespace zs;

class TestFormCodec : public QObject {
    Q_OBJECT
private slots:
    void decode_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("plusIsSpace");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("plain") << QByteArray("abc") << true << true << QByteArray("abc");
        QTest::newRow("escapes either case")
            << QByteArray("%e3%81%82%2B") << true << true << QByteArray("\xE3\x81\x82+");
        QTest::newRow("plus is a space in a form") << QByteArray("a+b") << true << true << QByteArray("a b");
        QTest::newRow("plus stays in a text") << QByteArray("a+b") << false << true << QByteArray("a+b");
        QTest::newRow("stray percent") << QByteArray("100%") << true << false << QByteArray();
        QTest::newRow("short escape") << QByteArray("%4") << true << false << QByteArray();
        QTest::newRow("non-hex escape") << QByteArray("%G1") << true << false << QByteArray();
        QTest::newRow("escaped nul kept") << QByteArray("a%00b") << true << true << QByteArray("a\0b", 3);
    }
    void decode() {
        QFETCH(QByteArray, input);
        QFETCH(bool, plusIsSpace);
        QFETCH(bool, valid);
        QFETCH(QByteArray, output);
        auto out = percentDecode(input.toStdString(), plusIsSpace);
        QCOMPARE(out.has_value(), valid);
        if (valid)
            QCOMPARE(QByteArray::fromStdString(*out), output);
    }

    void parseForm_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QStringList>("pairs"); // name=value after decoding
        QTest::newRow("two fields") << QByteArray("a=1&b=x+y") << true << QStringList{"a=1", "b=x y"};
        QTest::newRow("empty pairs skipped") << QByteArray("&a=1&&b=&") << true << QStringList{"a=1", "b="};
        QTest::newRow("no equals sign") << QByteArray("flag") << true << QStringList{"flag="};
        QTest::newRow("empty body") << QByteArray() << true << QStringList{};
        QTest::newRow("escaped separators") << QByteArray("k%3D=v%26w") << true << QStringList{"k==v&w"};
        QTest::newRow("repeated name") << QByteArray("a=1&a=2") << false << QStringList{};
        QTest::newRow("bad escape in value") << QByteArray("a=%zz") << false << QStringList{};
        QTest::newRow("empty name") << QByteArray("=1") << false << QStringList{};
    }
    void parseForm() {
        QFETCH(QByteArray, body);
        QFETCH(bool, valid);
        QFETCH(QStringList, pairs);
        auto fields = zs::parseForm(body.toStdString());
        QCOMPARE(fields.has_value(), valid);
        if (!valid)
            return;
        QStringList got;
        for (const auto &[k, v] : *fields)
            got << QString::fromStdString(k + "=" + v);
        QCOMPARE(got, pairs);
    }

    // The server's answers through the client's own decoder and its second decoding.
    void answerRoundTripsThroughTheClient() {
        const std::string name = "a+b &c=d%e 管理人";
        Answer a;
        a.setText("name", name).set("date", "2024年5月1日 12:00").set("n", 42LL).set("empty", "");
        const QByteArray body = QByteArray::fromStdString(a.encode());
        QVERIFY(!body.contains(' '));
        const auto answer = ::FormCodec::decode(body);
        QVERIFY(answer.has_value());
        QCOMPARE(answer->size(), 4);
        QCOMPARE(::FormCodec::decodeText(answer->value("name")), QString::fromStdString(name));
        QCOMPARE(answer->value("date"), QStringLiteral("2024年5月1日 12:00"));
        QCOMPARE(answer->value("n"), QString("42"));
        QVERIFY(answer->contains("empty"));
    }

    // The client's forms, typed texts encoded twice, as the server reads them.
    void clientFormsAsTheServerReadsThem() {
        const QString name = QStringLiteral("将棋 太郎+&=%"), password = QStringLiteral("p%ss&w+rd");
        const QByteArray body = ::FormCodec::encode(Form()
                                                        .add("name", ::FormCodec::encodeText(name))
                                                        .add("password", ::FormCodec::encodeText(password))
                                                        .add("session_key", QString())
                                                        .add("game_id", 3));
        auto fields = zs::parseForm(body.toStdString());
        QVERIFY(fields.has_value());
        QCOMPARE(fields->size(), std::size_t(4));
        QCOMPARE(QString::fromStdString(*percentDecode(fields->at("name"), false)), name);
        QCOMPARE(QString::fromStdString(*percentDecode(fields->at("password"), false)), password);
        QCOMPARE(fields->at("session_key"), std::string());
        QCOMPARE(fields->at("game_id"), std::string("3"));
    }

    void answerSetReplaces() {
        Answer a;
        a.set("x", "1").set("y", "2").set("x", "3");
        QCOMPARE(QByteArray::fromStdString(a.encode()), QByteArray("x=3&y=2"));
    }

    void utf8_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("length");
        QTest::newRow("ascii") << QByteArray("abc") << true << 3;
        QTest::newRow("kanji") << QByteArray("管理人") << true << 3;
        QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80") << true << 1;
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false << 0;
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false << 0;
        QTest::newRow("cut short") << QByteArray("\xE7\xAE") << false << 0;
        QTest::newRow("lone continuation") << QByteArray("\x80") << false << 0;
    }
    void utf8() {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QFETCH(int, length);
        QCOMPARE(isValidUtf8(text.toStdString()), valid);
        if (valid)
            QCOMPARE(static_cast<int>(utf8Length(text.toStdString())), length);
    }

    void htmlEscapeAll() {
        QCOMPARE(QString::fromStdString(htmlEscape("<a href=\"x\">'&'</a>")),
                 QStringLiteral("&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;"));
    }
};

QTEST_APPLESS_MAIN(TestFormCodec)
#include "test_form_codec.moc"
