// The words of the help book and the tutorial: one notation for moves and pieces, and none of
// the words that were given up because they named something else (losing on time, an error
// the user never sees) or were written two ways.
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {
// Every string literal of a view's source: the pages' titles and paragraphs, the labels of
// its controls and the texts of its pictures of screens.
QStringList literals(const QString &file) {
    QFile f(QStringLiteral(ZAVONI_SHELL_QML "/") + file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString source = QString::fromUtf8(f.readAll());
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    QStringList out;
    for (auto it = literal.globalMatch(source); it.hasNext();)
        out.append(it.next().captured(1));
    return out;
}
} // namespace

class TestHelpTexts : public QObject {
    Q_OBJECT
private slots:
    void noRetiredWriting_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("example"); // what the pattern is there to catch
        QTest::newRow("half-width file before a kanji rank") << "[0-9][一二三四五六七八九]"
                                                             << "▲7六歩";
        QTest::newRow("竜 where the board writes 龍") << "竜"
                                                      << "竜王";
        QTest::newRow("losing on time is not a time-out") << "時間切れ"
                                                          << "時間切れ";
        QTest::newRow("an error the user never sees") << "セッションエラー"
                                                      << "セッションエラー";
        QTest::newRow("a player's time budget, which votes have not") << "持ち時間"
                                                                      << "持ち時間";
        QTest::newRow("はじめる in kana") << "始[めま]"
                                          << "すぐに始める";
        QTest::newRow("終了する, not 終わる") << "終わ"
                                              << "アプリを終わります";
        QTest::newRow("coins counted in 枚") << "[0-9０-９]+コイン"
                                             << "1回10コイン";
        QTest::newRow("records counted in 局") << "[0-9０-９]+(個|件)目"
                                               << "11個目からの棋譜";
        QTest::newRow("the rename control's old name") << "アカウントを切り替え"
                                                       << "アカウントを切り替える";
        QTest::newRow("the community by another name") << "将棋の広場"
                                                       << "将棋の広場";
    }
    void noRetiredWriting() {
        QFETCH(QString, pattern);
        QFETCH(QString, example);
        const QRegularExpression re(pattern);
        QVERIFY(re.isValid());
        QVERIFY(re.match(example).hasMatch());
        for (const QString &file :
             {QStringLiteral("HelpBook.qml"), QStringLiteral("Help.qml"), QStringLiteral("Tutorial.qml")}) {
            const QStringList texts = literals(file);
            QVERIFY2(texts.size() > 20, qPrintable(file));
            for (const QString &text : texts)
                QVERIFY2(!re.match(text).hasMatch(), qPrintable(file + QStringLiteral(": ") + text));
        }
    }
};

QTEST_APPLESS_MAIN(TestHelpTexts)
#include "test_help_texts.moc"
