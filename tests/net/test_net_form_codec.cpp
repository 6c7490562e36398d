#include "net/VellConnector.h"

#include <QTest>

// The form layer on its own: what a body decodes to, and what is no answer.
class TestFormCodec : public QObject {
    Q_OBJECT
private slots:
    void decode_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << QByteArray("a=1&b=2") << true << "b"
                               << "2";
        QTest::newRow("plus is space") << QByteArray("mq=a+b") << true << "mq"
                                       << "a b";
        QTest::newRow("escape") << QByteArray("mq=%E5%B0%86%2B") << true << "mq" << QString::fromUtf8("将+");
        QTest::newRow("empty value") << QByteArray("error=") << true << "error"
                                     << "";
        QTest::newRow("second layer kept") << QByteArray("name=%25E5%25A4%25AA") << true << "name"
                                           << "%E5%A4%AA";
        QTest::newRow("bad escape") << QByteArray("a=1&mq=%G1") << false << ""
                                    << "";
        QTest::newRow("cut escape") << QByteArray("mq=ab%4") << false << ""
                                    << "";
        QTest::newRow("pair without =") << QByteArray("a=1&junk") << false << ""
                                        << "";
        QTest::newRow("empty pair") << QByteArray("a=1&&b=2") << false << ""
                                    << "";
        QTest::newRow("empty name") << QByteArray("=1") << false << ""
                                    << "";
        QTest::newRow("invalid utf-8") << QByteArray("mq=%FF%FE") << false << ""
                                       << "";
        QTest::newRow("raw invalid utf-8") << QByteArray("mq=\xc3") << false << ""
                                           << "";
        QTest::newRow("empty body") << QByteArray() << false << ""
                                    << "";
        QTest::newRow("html page") << QByteArray("<html><body>Not Found</body></html>") << false << ""
                                   << "";
    }
    void decode() {
        QFETCH(QByteArray, body);
        QFETCH(bool, parses);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const auto answer = FormCodec::decode(body);
        QCOMPARE(answer.has_value(), parses);
        if (parses) {
            QVERIFY(answer->contains(key));
            QCOMPARE(answer->value(key), value);
        }
    }

    void absentDiffersFromEmpty() {
        const auto answer = FormCodec::decode("error=&pg=1");
        QVERIFY(answer);
        QVERIFY(answer->contains("error"));
        QVERIFY(!answer->contains("mq"));
    }

    void decodeText_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("utf-8") << "%E5%A4%AA%E9%83%8E" << QString::fromUtf8("太郎");
        QTest::newRow("plus stays") << "a+b%2B"
                                    << "a+b+";
        QTest::newRow("plain") << "guest123"
                               << "guest123";
        QTest::newRow("bad escape kept") << "100%"
                                         << "100%";
        QTest::newRow("invalid utf-8 kept") << "%FF"
                                            << "%FF";
    }
    void decodeText() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(FormCodec::decodeText(in), out);
    }

    void encodeKeepsReservedCharacters() {
        // "+" and "&" inside a value must reach the server as themselves.
        Form f;
        f.add("name", "a+b&c=d e").add("n", 3);
        QCOMPARE(FormCodec::encode(f), QByteArray("name=a%2Bb%26c%3Dd%20e&n=3"));
        const auto back = FormCodec::decode(FormCodec::encode(f));
        QVERIFY(back);
        QCOMPARE(back->value("name"), QStringLiteral("a+b&c=d e"));
    }

    void encodeTextRoundTrip() {
        const QString typed = QString::fromUtf8("名前%&+ x");
        QCOMPARE(FormCodec::encodeText(typed), QStringLiteral("%E5%90%8D%E5%89%8D%25%26%2B%20x"));
        QCOMPARE(FormCodec::decodeText(FormCodec::encodeText(typed)), typed);
    }
};

QTEST_MAIN(TestFormCodec)
#include "test_net_form_codec.moc"
