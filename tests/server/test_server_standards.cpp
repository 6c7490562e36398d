// The standard openings of the reference server: the built-in lines replayed move by move with
// the position library, book notation, the loader's refusals, and the ten messages over real
// HTTP (categories and lists with their pages, detail and description, clears keeping the
// better one, comments with goods, soft deletes and the block filter, random bodies).
#ifndef Q_MOC_RUN
#include "MoveCheck.h"
#include "ServerFixture.h"
#include "ShogiRules.h"
#include "Standards.h"

#include "position/ShogiConst.h"
#include "position/ShogiUtil.h"
#endif

#include <QTest>

namespace {

struct Player {
    QString key;
    QString id;
};

class StandardFixture : public ServerFixture {
public:
    // With `text`, the server loads those standards instead of the built-in ones.
    explicit StandardFixture(const std::string &text = {}, bool demo = false) : ServerFixture(demo) {
        if (!text.empty()) {
            standardsText = text;
            restart();
        }
    }
    Player player() {
        Reply r = guestLogin();
        return {r["key"], r["userId"]};
    }
    Reply message(const std::string &path, const Player &p, Form fields) {
        fields.append({QStringLiteral("session_key"), p.key});
        fields.append({QStringLiteral("game_id"), QStringLiteral("3")});
        return post("/standards/" + path, fields);
    }
    static QString n(long long v) { return QString::number(v); }

    Reply category(const Player &p, int id, int page) {
        return message("category", p, {{"standard_category_type_id", n(id)}, {"page", n(page)}});
    }
    Reply list(const Player &p, int id, int page) {
        return message("standardList", p, {{"standard_category_type_id", n(id)}, {"page", n(page)}});
    }
    Reply detail(const Player &p, int id) { return message("standardDetail", p, {{"standard_type_id", n(id)}}); }
    Reply description(const Player &p, int id) {
        return message("standardDescription", p, {{"standard_type_id", n(id)}});
    }
    Reply clear(const Player &p, int id, int misses) {
        return message("standardClear", p, {{"standard_type_id", n(id)}, {"miss_count", n(misses)}});
    }
    // The comment is encoded once before the form encoding, as the client sends it.
    Reply comment(const Player &p, int id, const QString &text, int progress) {
        return message("comment", p, {{"standard_type_id", n(id)}, {"comment", once(text)}, {"progress", n(progress)}});
    }
    Reply comments(const Player &p, int id, int page) {
        return message("commentList", p, {{"standard_type_id", n(id)}, {"page", n(page)}});
    }
    Reply act(const char *path, const Player &p, int id, const QString &commentId) {
        return message(path, p, {{"standard_type_id", n(id)}, {"standard_comment_id", commentId}});
    }
    // The id of the newest comment visible to `p` in the list of standard `id`.
    QString newestComment(const Player &p, int id) { return comments(p, id, 1)["standardCommentId1"]; }
};

// A line that books write without marks: every standard of the fixture data plays it.
const char *const SHORT_LINE = "▲７六歩 角道を開けます。\n△３四歩 後手も開けます。\n";

// Two top-level categories; the first holds `subCategories` sub-categories, the first of which
// holds `standards` standards (ids 1…), all playing SHORT_LINE.
std::string fixtureData(int subCategories, int standards) {
    std::string out = "category 1 居飛車\ncategory 2 振り飛車\ncategory 29 in 2 中飛車\n";
    for (int c = 1; c <= subCategories; ++c)
        out += "category " + std::to_string(100 + c) + " in 1 分類" + std::to_string(c) + "\n";
    for (int s = 1; s <= standards; ++s)
        out += "standard " + std::to_string(s) + " in 101 定跡" + std::to_string(s) + "\nabout 説明\n" + SHORT_LINE;
    out += "standard 90 in 29 中飛車の定跡\nabout 説明\n" + std::string(SHORT_LINE);
    return out;
}

// The first move of a standard that a game could not have: one that leaves the mover's own king
// in check or puts a second unpromoted pawn on a file (the loader checks only how pieces move).
// "" for none.
QString ruleFault(const zs::Standard &s) {
    Position p = *Position::parse(s.startCsv);
    for (std::size_t k = 0; k < s.moves.size(); ++k) {
        const int turn = k % 2 == 0 ? ShogiConst::TURN_CODE_SENTE : ShogiConst::TURN_CODE_GOTE;
        const std::string &code = s.moves[k].code;
        p.play(code, turn, p.movePieces(code, turn));
        const QString where = QString::fromStdString(s.title) + " move " + QString::number(k + 1) + " " +
                              QString::fromStdString(s.moves[k].notation);
        if (ShogiRules::inCheck(p, turn))
            return where + ": leaves the king in check";
        if (ShogiRules::twoPawnsFile(p, turn))
            return where + ": two pawns on a file";
    }
    return {};
}

QStringList fields(const QString &csv) {
    return csv.split(u'_');
}

} // namespace

class TestServerStandards : public QObject {
    Q_OBJECT

private slots:
    // The built-in openings, replayed with the position library alone: at least twelve in the
    // two families, 5 to 30 moves each, every move legal for the side to move (the king never
    // left in check, no two pawns on a file), every position the one getCsv computes, the
    // notation the one the client's notation writes for the move played, an explanation for each.
    void builtInOpeningsReplay() {
        const zs::StandardCatalogue cat = zs::loadStandards(zs::builtInStandards());
        QVERIFY(cat.standards.size() >= 12);
        QSet<long long> families;
        QSet<QString> titles;
        for (const zs::Standard &s : cat.standards) {
            const QString name = QString::fromStdString(s.title);
            QVERIFY2(!titles.contains(name), qPrintable(name));
            titles.insert(name);
            QVERIFY2(s.moves.size() >= 5 && s.moves.size() <= 30, qPrintable(name));
            QVERIFY(!s.description.empty());
            families.insert(cat.category(s.categoryId)->parentId);
            std::string csv = ShogiConst::DEFAULT_CSV;
            QCOMPARE(s.startCsv, csv);
            QCOMPARE(ruleFault(s), QString());
            std::string previous;
            for (std::size_t k = 0; k < s.moves.size(); ++k) {
                const zs::StandardMove &m = s.moves[k];
                const int turn = k % 2 == 0 ? ShogiConst::TURN_CODE_SENTE : ShogiConst::TURN_CODE_GOTE;
                const QString where = name + " move " + QString::number(k + 1);
                QVERIFY2(zs::checkMove(csv, m.code, turn) == MoveRefusal::None, qPrintable(where));
                QCOMPARE(QString::fromStdString(m.notation),
                         QString::fromStdString(ShogiUtil::getHandStr(csv, m.code, turn, previous)));
                QVERIFY2(!m.explanation.empty(), qPrintable(where));
                csv = ShogiUtil::getCsv(csv, m.code, turn);
                QCOMPARE(fields(QString::fromStdString(m.csv)), fields(QString::fromStdString(csv)).mid(0, 40));
                previous = m.code;
            }
            QCOMPARE(QString::fromStdString(s.answerCsv()).split(u'_').size(), qsizetype(s.moves.size()));
        }
        // Static rook and ranging rook, each with standards in five sub-categories.
        QCOMPARE(families, (QSet<long long>{1, 2}));
        for (long long family : {1, 2}) {
            int filled = 0;
            for (const zs::StandardCategory *c : cat.children(family))
                filled += cat.list(c->id).empty() ? 0 : 1;
            QCOMPARE(filled, 5);
        }
    }

    // The rules the replay holds the standards to, on lines that break them.
    void ruleFaultsAreFound_data() {
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("fault");
        QTest::newRow("king walks into the horse") << "▲７六歩 a\n△３四歩 a\n▲６八玉 a\n△８八角成 a\n▲７八玉 a\n"
                                                   << "move 5 ▲７八玉: leaves the king in check";
        QTest::newRow("check given, none left")
            << "▲７六歩 a\n△３四歩 a\n▲６八玉 a\n△８八角成 a\n▲５六歩 a\n△７九馬 a\n"
            << "";
        QTest::newRow("pawn dropped on its pawn's file")
            << "▲２六歩 a\n△３四歩 a\n▲２五歩 a\n△８四歩 a\n▲２四歩 a\n△同歩 a\n▲同飛 a\n△８五歩 a\n▲５八歩 a\n"
            << "move 9 ▲５八歩: two pawns on a file";
        QTest::newRow("pawn dropped on a free file")
            << "▲２六歩 a\n△３四歩 a\n▲２五歩 a\n△８四歩 a\n▲２四歩 a\n△同歩 a\n▲同飛 a\n△８五歩 a\n▲２五歩 a\n"
            << "";
    }
    void ruleFaultsAreFound() {
        QFETCH(QString, moves);
        QFETCH(QString, fault);
        const zs::StandardCatalogue cat =
            zs::loadStandards("category 1 a\ncategory 11 in 1 b\nstandard 3 in 11 c\nabout d\n" + moves.toStdString());
        const QString found = ruleFault(cat.standards.front());
        QVERIFY2(fault.isEmpty() ? found.isEmpty() : found.endsWith(fault), qPrintable(found));
    }

    // Each fault of a data text is refused at load with its line, and a move's fault with the
    // standard and the move; a server given such a text does not start.
    void loaderRefuses_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString head = "category 1 居飛車\ncategory 11 in 1 矢倉\nstandard 7 in 11 テスト\nabout 説明\n";
        QTest::newRow("illegal move")
            << head + "▲２六歩 突きます。\n△８四歩 突きます。\n▲５五歩 突きます。\n"
            << "standards line 7: standard 7 「テスト」 move 3 ▲５五歩: not a legal move here";
        // The bishop could go there: the move is legal, but not the one written.
        QTest::newRow("another piece") << head + "▲７六歩 開けます。\n△３四歩 開けます。\n▲５五歩 突きます。\n"
                                       << "move 3 ▲５五歩: not a legal move as written; books write one of ▲５五角";
        QTest::newRow("marks missing") << head + "▲５八金 上がります。\n"
                                       << "move 1 ▲５八金: not a legal move as written; books write one of "
                                          "▲５八飛, ▲５八金右, ▲５八玉, ▲５八金左";
        QTest::newRow("mark not needed") << head + "▲７八金左 上がります。\n"
                                         << "books write one of ▲７八飛, ▲７八金, ▲７八銀";
        QTest::newRow("promotion unsaid") << head + "▲７六歩 a\n△３四歩 b\n▲２二角 c\n"
                                          << "move 3 ▲２二角: not a legal move as written; books write one of "
                                             "▲２二角不成, ▲２二角成";
        QTest::newRow("wrong side") << head + "△３四歩 開けます。\n"
                                    << "move 1 △３四歩: it is sente's move";
        QTest::newRow("同 at the first move") << head + "▲同歩 取ります。\n"
                                              << "move 1 ▲同歩: no destination square";
        QTest::newRow("no explanation") << head + "▲７六歩\n"
                                        << "move 1 ▲７六歩: no explanation";
        QTest::newRow("no moves") << head + "category 2 振り飛車\n"
                                  << "standard 7 「テスト」 has no moves";
        QTest::newRow("no about") << "category 1 a\ncategory 11 in 1 b\nstandard 7 in 11 テスト\n▲７六歩 a\n"
                                  << "standard 7 「テスト」 has no about line";
        QTest::newRow("top-level category") << "category 1 居飛車\nstandard 7 in 1 テスト\n"
                                            << "standards line 2: standard 7 must be filed in a sub-category, not 1";
        QTest::newRow("third level") << "category 1 a\ncategory 11 in 1 b\ncategory 111 in 11 c\n"
                                     << "category 111 would be a third level";
        QTest::newRow("twice") << head + "▲７六歩 a\nstandard 7 in 11 もう一つ\n"
                               << "standard 7 twice";
        QTest::newRow("unknown line") << head + "move 77760\n"
                                      << "standards line 5: unknown line: move 77760";
        QTest::newRow("nothing") << "# only a comment\n"
                                 << "no standards";
    }
    void loaderRefuses() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        try {
            zs::loadStandards(text.toStdString());
            QFAIL("loaded");
        } catch (const zs::StandardDataError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
        }
        TestDatabase db;
        zs::ServerOptions o;
        o.dbPath = db.target();
        o.standardsText = text.toStdString();
        QVERIFY_THROWS_EXCEPTION(zs::StandardDataError, zs::CommunityServer{o});
    }

    // Spellings of records and other books are read as the ones books here write.
    void otherSpellingsAreRead() {
        const zs::StandardCatalogue cat = zs::loadStandards("category 1 a\ncategory 11 in 1 b\nstandard 3 in 11 c\n"
                                                            "about d\n▲７六歩 e\n△３四歩 f\n▲２二角成 g\n△同　銀 h\n"
                                                            "▲５八王　i\n");
        const zs::Standard &s = cat.standards.front();
        QCOMPARE(s.moves[3].notation, "△同銀");
        QCOMPARE(s.moves[3].code, "31220");
        QCOMPARE(s.moves[4].notation, "▲５八玉");
        QCOMPARE(s.moves[4].explanation, "i");
        QCOMPARE(s.answerCsv(), "77760_33340_88221_31220_59580");
    }

    // The tree at both depths with its pages: entries numbered 1 to 9 on every page, the parent's
    // title, unknown categories refused.
    void categoriesAndTheirPages() {
        StandardFixture f(fixtureData(10, 1));
        Player p = f.player();
        Reply root = f.category(p, 0, 1);
        QCOMPARE(root["standardCategoryTypeId"], "0");
        QCOMPARE(root.text("parentTitle"), "定跡一覧");
        QCOMPARE(root["mx"], "1");
        QCOMPARE(root["id1"], "1");
        QCOMPARE(root.text("title2"), "振り飛車");
        QVERIFY(!root.has("id3"));

        Reply first = f.category(p, 1, 1);
        QCOMPARE(first.text("parentTitle"), "居飛車");
        QCOMPARE(first["mx"], "2");
        QCOMPARE(first["id9"], "109");
        Reply second = f.category(p, 1, 2);
        QCOMPARE(second["page"], "2");
        QCOMPARE(second["id1"], "110");
        QCOMPARE(second.text("title1"), "分類10");
        QVERIFY(!second.has("id2"));

        // A sub-category has no children: one empty page.
        Reply leaf = f.category(p, 101, 1);
        QCOMPARE(leaf["mx"], "1");
        QVERIFY(!leaf.has("id1"));
        QCOMPARE(f.category(p, 5, 1)["error"], "5");
    }

    // A sub-category's standards in their order and the newest list newest first, both paged by
    // nine, with the user's own clear marks.
    void listsAndClearMarks() {
        StandardFixture f(fixtureData(1, 10));
        Player p = f.player(), q = f.player();
        Reply page1 = f.list(p, 101, 1);
        QCOMPARE(page1["standardCategoryTypeId"], "101");
        QCOMPARE(page1["mx"], "2");
        QCOMPARE(page1["id1"], "1");
        QCOMPARE(page1.text("title9"), "定跡9");
        QCOMPARE(page1.text("clearCode1"), "9");
        Reply page2 = f.list(p, 101, 2);
        QCOMPARE(page2["id1"], "10");
        QVERIFY(!page2.has("id2"));

        Reply newest = f.list(p, 0, 1);
        QCOMPARE(newest["mx"], "2");
        QCOMPARE(newest["id1"], "90");
        QCOMPARE(newest["id2"], "10");
        QCOMPARE(f.list(p, 0, 2)["id2"], "1");

        QVERIFY(!f.clear(p, 2, 1).has("error"));
        QVERIFY(!f.clear(p, 3, 0).has("error"));
        page1 = f.list(p, 101, 1);
        QCOMPARE(page1.text("clearCode2"), "1");
        QCOMPARE(page1.text("clearCode3"), "2");
        // Marks are the user's own.
        QCOMPARE(f.list(q, 101, 1).text("clearCode3"), "9");
        QCOMPARE(f.list(p, 77, 1)["error"], "5");
    }

    // The detail carries the entries 0 to n of a real opening and maxProgress n + 1, so that the
    // screens reach the last position; the description the same entries with the explanations.
    void detailAndDescription() {
        StandardFixture f;
        Player p = f.player();
        const zs::StandardCatalogue cat = zs::loadStandards(zs::builtInStandards());
        const zs::Standard &yagura = *cat.standard(5);
        const int n = static_cast<int>(yagura.moves.size());
        Reply d = f.detail(p, 5);
        QCOMPARE(d["id"], "5");
        QCOMPARE(d.text("title"), QString::fromStdString(yagura.title));
        QCOMPARE(d.text("description"), QString::fromStdString(yagura.description));
        QCOMPARE(d["maxProgress"], QString::number(n + 1));
        QCOMPARE(d["answerCsv"].split(u'_').size(), n);
        QVERIFY(!d["answerCsv"].endsWith(u'_'));
        QCOMPARE(d["csv"], ShogiConst::DEFAULT_CSV);
        QCOMPARE(d["csv0"], ShogiConst::DEFAULT_CSV);
        QCOMPARE(d["handCode0"], "99999");
        QCOMPARE(d["clearCode"], "9");
        QCOMPARE(d["commentCount"], "0");
        // Replayed from the answer itself: each entry is the position after its move.
        std::string csv = ShogiConst::DEFAULT_CSV;
        const QStringList codes = d["answerCsv"].split(u'_');
        for (int k = 1; k <= n; ++k) {
            QCOMPARE(d["handCode" + QString::number(k)], codes[k - 1]);
            QCOMPARE(d["progress" + QString::number(k)], QString::number(k));
            csv = ShogiUtil::getCsv(csv, codes[k - 1].toStdString(), k % 2 ? 1 : 2);
            QCOMPARE(fields(d["csv" + QString::number(k)]), fields(QString::fromStdString(csv)).mid(0, 40));
        }
        QVERIFY(!d.has("csv" + QString::number(n + 1)));
        QCOMPARE(d.text("handStr17"), "▲６七金右");
        QCOMPARE(d.text("handStr1"), "▲７六歩");

        Reply e = f.description(p, 5);
        QCOMPARE(e["maxProgress"], QString::number(n + 1));
        QCOMPARE(e.text("title"), QString::fromStdString(yagura.title));
        QCOMPARE(e.text("description0"), QString::fromStdString(yagura.description));
        QCOMPARE(e.text("description" + QString::number(n)), QString::fromStdString(yagura.moves.back().explanation));
        QCOMPARE(e["csv" + QString::number(n)], d["csv" + QString::number(n)]);
        QCOMPARE(e.text("handStr" + QString::number(n)), d.text("handStr" + QString::number(n)));

        QCOMPARE(f.detail(p, 999)["error"], "5");
        QCOMPARE(f.description(p, 999)["error"], "5");
        QCOMPARE(f.detail(p, 0)["error"], "3");
    }

    // The first opening of each standard counts into the user's standardCount, once.
    void viewsCountOncePerStandard() {
        StandardFixture f;
        Player p = f.player();
        f.detail(p, 1);
        f.detail(p, 1);
        f.description(p, 2);
        QCOMPARE(f.autoLogin(p.key)["standardCount"], "1");
        f.detail(p, 2);
        QCOMPARE(f.autoLogin(p.key)["standardCount"], "2");
    }

    // Clears keep the better code, and the first clear of a standard counts once.
    void clearsKeepTheBetter_data() {
        QTest::addColumn<QList<int>>("misses");
        QTest::addColumn<QString>("code");
        QTest::newRow("with a miss") << QList<int>{1} << "1";
        QTest::newRow("perfect") << QList<int>{0} << "2";
        QTest::newRow("perfect after a miss") << QList<int>{2, 0} << "2";
        QTest::newRow("a miss after perfect") << QList<int>{0, 1} << "2";
        QTest::newRow("misses twice") << QList<int>{1, 2} << "1";
    }
    void clearsKeepTheBetter() {
        QFETCH(QList<int>, misses);
        QFETCH(QString, code);
        StandardFixture f;
        Player p = f.player();
        for (int m : misses) {
            Reply r = f.clear(p, 4, m);
            QVERIFY2(!r.has("error"), qPrintable(r["msg"]));
            QVERIFY(r.has("mq"));
        }
        QCOMPARE(f.detail(p, 4)["clearCode"], code);
        QCOMPARE(f.list(p, 13, 1).text("clearCode1"), code);
        QCOMPARE(f.autoLogin(p.key)["standardClearCount"], "1");
    }
    void clearRefusals() {
        StandardFixture f;
        Player p = f.player();
        QCOMPARE(f.clear(p, 4, 3)["error"], "3");
        QCOMPARE(f.clear(p, 999, 0)["error"], "5");
        QCOMPARE(f.autoLogin(p.key)["standardClearCount"], "0");
    }

    // A comment reaches the list intact ("&", "%", Japanese) with the position and move it names,
    // newest first, ten a page; the detail counts it.
    void commentsAndTheirPages() {
        StandardFixture f;
        Player p = f.player(), q = f.player();
        const QString text = QStringLiteral("100% & =で５八金右が好き");
        Reply w = f.comment(p, 5, text, 11);
        QCOMPARE(w["id"], "5");
        Reply list = f.comments(q, 5, 1);
        QCOMPARE(list["id"], "5");
        QCOMPARE(list["mx"], "1");
        QCOMPARE(list.text("title"), "矢倉 新２４手組");
        QCOMPARE(list.text("comment1"), text);
        QCOMPARE(list["progress1"], "11");
        QCOMPARE(list["mineFlg1"], "0");
        QCOMPARE(list["goodFlg1"], "0");
        QCOMPARE(list["goodCount1"], "0");
        QCOMPARE(list["userId1"], p.id);
        QCOMPARE(list.text("handStr1"), "▲５八金右");
        QCOMPARE(list["handCode1"], "49580");
        QCOMPARE(list["csv1"], f.detail(q, 5)["csv11"]);
        QCOMPARE(list.text("date1"), "2023/11/15 07:13"); // START in Japan time
        QCOMPARE(f.comments(p, 5, 1)["mineFlg1"], "1");
        QCOMPARE(f.detail(q, 5)["commentCount"], "1");

        // The start position, and ten a page, newest first.
        f.comment(q, 5, "開始局面について", 0);
        QCOMPARE(f.comments(p, 5, 1).text("handStr1"), "開始局面");
        QCOMPARE(f.comments(p, 5, 1)["handCode1"], "99999");
        for (int i = 0; i < 9; ++i)
            f.comment(q, 5, "コメント" + QString::number(i), 24);
        Reply first = f.comments(p, 5, 1), second = f.comments(p, 5, 2);
        QCOMPARE(first["mx"], "2");
        QCOMPARE(first.text("comment1"), "コメント8");
        QVERIFY(first.has("standardCommentId10"));
        QCOMPARE(second.text("comment1"), text);
        QVERIFY(!second.has("standardCommentId2"));
        // Other standards' lists stay apart.
        QCOMPARE(f.comments(p, 4, 1)["mx"], "1");
        QVERIFY(!f.comments(p, 4, 1).has("standardCommentId1"));
    }

    void commentRefusals_data() {
        QTest::addColumn<int>("standard");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("progress");
        QTest::addColumn<QString>("error");
        QTest::newRow("past the last move") << 5 << "a" << 25 << "5";
        QTest::newRow("empty") << 5 << " \n " << 1 << "5";
        QTest::newRow("blank to the eye") << 5 << QStringLiteral("\u3000\u3164\u2800\u200B") << 1 << "5";
        QTest::newRow("too long") << 5 << QString(201, u'あ') << 1 << "5";
        QTest::newRow("no such standard") << 999 << "a" << 0 << "5";
        QTest::newRow("all standards, not an answer") << 0 << "a" << 0 << "5";
        QTest::newRow("all standards, answering nothing") << 0 << ">>424242 a" << 0 << "5";
    }
    void commentRefusals() {
        QFETCH(int, standard);
        QFETCH(QString, text);
        QFETCH(int, progress);
        QFETCH(QString, error);
        StandardFixture f;
        Player p = f.player();
        QCOMPARE(f.comment(p, standard, text, progress)["error"], error);
        QVERIFY(!f.comments(p, 0, 1).has("standardCommentId1"));
        // The longest accepted comment.
        QVERIFY(!f.comment(p, 5, QString(200, u'あ'), 24).has("error"));
    }

    // The list of all standards holds every standard's comments, each move naming its standard;
    // an answer written there is filed with the standard of the comment it answers.
    void commentsOnAllStandards() {
        StandardFixture f;
        Player p = f.player(), q = f.player();
        f.comment(p, 1, "腰掛け銀", 19);
        f.comment(p, 8, "四間飛車", 5);
        Reply all = f.comments(q, 0, 1);
        QCOMPARE(all["id"], "0");
        QCOMPARE(all.text("title"), "定跡コメント一覧");
        QCOMPARE(all.text("comment1"), "四間飛車");
        QCOMPARE(all.text("handStr1"), "「ノーマル四間飛車」▲６八飛");
        QCOMPARE(all.text("handStr2"), "「角換わり腰掛け銀」▲５六銀");
        const QString answered = all["standardCommentId2"];
        Reply w = f.comment(q, 0, ">>" + answered + " 同感です", 19);
        QCOMPARE(w["id"], "0");
        Reply one = f.comments(p, 1, 1);
        QCOMPARE(one.text("comment1"), ">>" + answered + " 同感です");
        QCOMPARE(one["progress1"], "19");
        QCOMPARE(f.comments(p, 0, 1)["standardCommentId3"], answered);
    }

    // The demo comments name real moves of the built-in lines, with their goods.
    void demoComments() {
        StandardFixture f({}, true);
        Player p = f.player();
        Reply all = f.comments(p, 0, 1);
        QCOMPARE(all["mx"], "1");
        for (int i = 1; i <= 8; ++i) {
            const QString move = all.text("handStr" + QString::number(i));
            QVERIFY2(move.startsWith(u'「') && !move.endsWith(QStringLiteral("開始局面")), qPrintable(move));
        }
        QVERIFY(!all.has("standardCommentId9"));
        Reply yagura = f.comments(p, 5, 1);
        QCOMPARE(yagura.text("handStr2"), "▲６七金右");
        QCOMPARE(yagura["goodCount2"], "3");
        QCOMPARE(f.detail(p, 5)["commentCount"], "2");
    }

    // Goods: once per user, never on one's own comment, counted for the writer; a comment is
    // named by its id alone in the list of all standards, else it must belong to the standard.
    void goods() {
        StandardFixture f;
        Player p = f.player(), q = f.player(), r = f.player();
        f.comment(p, 5, "よい手", 3);
        const QString id = f.newestComment(p, 5);
        QVERIFY(!f.act("good", q, 5, id).has("error"));
        QCOMPARE(f.act("good", q, 5, id)["error"], "5");
        QCOMPARE(f.act("good", p, 5, id)["error"], "5");
        QCOMPARE(f.act("good", r, 4, id)["error"], "5");
        QVERIFY(!f.act("good", r, 0, id).has("error"));
        Reply seen = f.comments(q, 5, 1);
        QCOMPARE(seen["goodCount1"], "2");
        QCOMPARE(seen["goodFlg1"], "1");
        QCOMPARE(f.comments(p, 5, 1)["goodFlg1"], "0");
        QCOMPARE(f.autoLogin(p.key)["gcnt"], "2");
        QCOMPARE(f.act("good", q, 5, "77")["error"], "5");
    }

    // Deleting is the writer's alone and hides the comment from every list, the detail's count
    // included; the row stays.
    void softDelete() {
        StandardFixture f;
        Player p = f.player(), q = f.player();
        f.comment(p, 5, "消します", 3);
        const QString id = f.newestComment(p, 5);
        QCOMPARE(f.act("del", q, 5, id)["error"], "5");
        Reply d = f.act("del", p, 5, id);
        QCOMPARE(d["id"], "5");
        QVERIFY(!f.comments(q, 5, 1).has("standardCommentId1"));
        QVERIFY(!f.comments(q, 0, 1).has("standardCommentId1"));
        QCOMPARE(f.detail(q, 5)["commentCount"], "0");
        QCOMPARE(f.act("del", p, 5, id)["error"], "5");
        QCOMPARE(f.act("good", q, 5, id)["error"], "5");
        auto db = f.server().storage().acquire();
        QCOMPARE(db->queryInt("SELECT deleted FROM standard_comments WHERE id = ?", id.toLongLong()).value_or(-1), 1LL);
    }

    // A block hides every comment of that writer from the blocker alone, in every list and
    // count, until the blocks are released; one's own comment cannot be blocked.
    void blockFilter() {
        StandardFixture f;
        Player writer = f.player(), blocker = f.player(), other = f.player();
        f.comment(writer, 5, "一つ目", 1);
        f.comment(writer, 8, "二つ目", 1);
        f.comment(other, 5, "残る", 2);
        const QString id = f.comments(blocker, 5, 1)["standardCommentId2"];
        QCOMPARE(f.act("block", writer, 5, id)["error"], "5");
        Reply b = f.act("block", blocker, 5, id);
        QCOMPARE(b["id"], "5");
        QCOMPARE(f.act("block", blocker, 0, id)["id"], "0"); // a second block changes nothing
        Reply mine = f.comments(blocker, 5, 1);
        QCOMPARE(mine.text("comment1"), "残る");
        QVERIFY(!mine.has("standardCommentId2"));
        Reply all = f.comments(blocker, 0, 1);
        QCOMPARE(all.text("comment1"), "残る");
        QVERIFY(!all.has("standardCommentId2"));
        QCOMPARE(f.detail(blocker, 5)["commentCount"], "1");
        QCOMPARE(f.comments(other, 5, 1)["mx"], "1");
        QVERIFY(f.comments(other, 5, 1).has("standardCommentId2"));
        QCOMPARE(f.autoLogin(blocker.key)["bl"], "1");
        // The release of comments/blockOpen covers these blocks too.
        QVERIFY(!f.post("/comments/blockOpen", {{"session_key", blocker.key}, {"game_id", "3"}}).has("error"));
        QVERIFY(f.comments(blocker, 5, 1).has("standardCommentId2"));
    }

    // The page counts and the detail's count follow what each viewer is shown, on one standard
    // and on all of them: ten comments a page, less a deleted one, less a blocked writer's.
    void countsFollowDeletesAndBlocks() {
        StandardFixture f;
        Player writer = f.player(), other = f.player(), viewer = f.player(), bystander = f.player();
        for (int i = 0; i < 10; ++i)
            f.comment(writer, 5, QStringLiteral("その%1").arg(i), 1);
        f.comment(other, 5, "消す", 2);
        f.comment(other, 8, "別の定跡", 1);
        QCOMPARE(f.comments(viewer, 5, 1)["mx"], "2");
        QCOMPARE(f.comments(viewer, 0, 1)["mx"], "2");
        QCOMPARE(f.detail(viewer, 5)["commentCount"], "11");

        QVERIFY(!f.act("del", other, 5, f.newestComment(other, 5)).has("error"));
        QCOMPARE(f.comments(viewer, 5, 1)["mx"], "1");
        QCOMPARE(f.comments(viewer, 0, 1)["mx"], "2"); // ten and the one on standard 8
        QCOMPARE(f.detail(viewer, 5)["commentCount"], "10");

        QVERIFY(!f.act("block", viewer, 5, f.comments(viewer, 5, 1)["standardCommentId1"]).has("error"));
        QCOMPARE(f.comments(viewer, 0, 1)["mx"], "1");
        QCOMPARE(f.detail(viewer, 5)["commentCount"], "0");
        QCOMPARE(f.detail(viewer, 8)["commentCount"], "1");
        QCOMPARE(f.detail(bystander, 5)["commentCount"], "10");
        QCOMPARE(f.comments(bystander, 0, 1)["mx"], "2");
    }

    // Every message needs a session.
    void sessionRequired_data() {
        QTest::addColumn<QString>("path");
        for (const char *path : {"category", "standardList", "standardDetail", "standardClear", "standardDescription",
                                 "comment", "commentList", "good", "del", "block"})
            QTest::newRow(path) << path;
    }
    void sessionRequired() {
        QFETCH(QString, path);
        StandardFixture f;
        Reply r = f.message(path.toStdString(), {"0123", ""},
                            {{"standard_category_type_id", "0"},
                             {"standard_type_id", "5"},
                             {"page", "1"},
                             {"miss_count", "0"},
                             {"comment", "a"},
                             {"progress", "0"},
                             {"standard_comment_id", "1"}});
        QCOMPARE(r["error"], "1");
    }

    // Random bodies at every standard message: each is answered, never with a server fault.
    void randomBodiesAreRefusedCleanly() {
        StandardFixture f;
        Player p = f.player(), q = f.player();
        f.comment(p, 5, "a", 1);
        const QStringList paths = {"standards/category", "standards/standardList", "standards/standardDetail",
                                   "standards/standardClear", "standards/standardDescription", "standards/comment",
                                   "standards/commentList", "standards/good", "standards/block",
                                   // Last: a delete takes away what the others name.
                                   "standards/del"};
        const QStringList names = {
            "standard_category_type_id", "standard_type_id", "page",   "miss_count", "comment", "progress",
            "standard_comment_id",       "session_key",      "game_id"};
        const QStringList values = {"1",      "0",    "-1",  "3",      "9223372036854775808",
                                    "",       "1e3",  "%zz", "%E3%81", "1 ",
                                    "+1",     "矢倉", p.key, q.key,    "x%00y",
                                    "%C2%85", ">>1",  "999", "25",     "100000000000"};
        const QHash<QString, QStringList> plausible = {
            {"standard_category_type_id", {"0", "1", "11", "25"}},
            {"standard_type_id", {"0", "5"}},
            {"page", {"1", "2"}},
            {"miss_count", {"0", "1", "2"}},
            {"comment", {"a", ">>1 b", "%25%26", ""}},
            {"progress", {"0", "1", "24"}},
            {"standard_comment_id", {"1"}},
        };
        postRandomBodies(f, paths, {names, values, plausible, {q.key, p.key}, 20261224, 5, 3});
        if (QTest::currentTestFailed())
            return;
        // Whatever got through left lists that still read.
        QCOMPARE(f.comments(p, 0, 1)["id"], "0");
        QCOMPARE(f.list(p, 0, 1)["id1"], "13");
    }
};

QTEST_GUILESS_MAIN(TestServerStandards)
#include "test_server_standards.moc"
