// Records downloaded as files for other shogi programs, over real HTTP: the links of the output
// page and of a vote game's page, each format's content type and file name, and the texts read
// back to the same moves.
#ifndef Q_MOC_RUN
#include "GameFixture.h"
#include "Games.h"
#include "Kifus.h"
#include "Standards.h"
#include "position/KifuFormats.h"

#include <iconv.h>
#endif

#include <QRegularExpression>
#include <QTest>

namespace {
// Captures, a drop, a promotion taken and one declined.
const std::vector<std::string> MOVES = {"77760", "33340", "88221", "31220", "07550", "41320", "55330"};

std::string moveList(const std::vector<std::string> &moves) {
    std::string out;
    for (const std::string &m : moves)
        out += m + "_";
    return out;
}

// Decodes with glibc's own Shift_JIS table; "" when a byte is no Shift_JIS.
std::string fromShiftJis(const std::string &bytes) {
    iconv_t cd = iconv_open("UTF-8", "SHIFT_JIS");
    std::string out(bytes.size() * 3 + 16, '\0');
    char *in = const_cast<char *>(bytes.data());
    char *o = out.data();
    std::size_t inLeft = bytes.size(), outLeft = out.size();
    const std::size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1))
        return {};
    out.resize(out.size() - outLeft);
    return out;
}

struct Download {
    int status = 0;
    std::string type, disposition, body;
};

Download download(int port, const std::string &path) {
    httplib::Client c("127.0.0.1", port);
    const auto res = c.Get(path.c_str());
    if (!res)
        return {};
    return {res->status, res->get_header_value("Content-Type"), res->get_header_value("Content-Disposition"),
            res->body};
}

// The links of a page, by the text they show.
QStringList links(const QString &html) {
    QStringList out;
    QRegularExpression a(QStringLiteral("<a href=\"([^\"]+)\" download>"));
    for (auto it = a.globalMatch(html); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

QStringList qt(const std::vector<std::string> &moves) {
    QStringList out;
    for (const std::string &m : moves)
        out << QString::fromStdString(m);
    return out;
}
} // namespace

class TestServerKifuFiles : public QObject {
    Q_OBJECT
private slots:
    void formats_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("shiftJis");
        QTest::newRow("KIF in Shift_JIS") << "kif"
                                          << "text/plain; charset=Shift_JIS"
                                          << "kifu.kif" << true;
        QTest::newRow("KIF in UTF-8") << "kifu"
                                      << "text/plain; charset=utf-8"
                                      << "kifu.kifu" << false;
        QTest::newRow("KI2") << "ki2"
                             << "text/plain; charset=Shift_JIS"
                             << "kifu.ki2" << true;
        QTest::newRow("CSA") << "csa"
                             << "text/plain; charset=Shift_JIS"
                             << "kifu.csa" << true;
        QTest::newRow("USI") << "usi"
                             << "text/plain; charset=utf-8"
                             << "kifu.usi" << false;
    }
    // Each link of a personal record's output page downloads a file that reads back to its moves.
    void formats() {
        QFETCH(QString, format);
        QFETCH(QString, type);
        QFETCH(QString, file);
        QFETCH(bool, shiftJis);
        ServerFixture f;
        const std::string list = moveList(MOVES);
        const Reply page = f.get("/webs/outputKifu/" + list);
        QCOMPARE(page.status, 200);
        const QString link = QStringLiteral("/webs/kifuFile/%1/%2").arg(format, QString::fromStdString(list));
        QVERIFY(links(QString::fromUtf8(page.body)).contains(link));

        const Download d = download(f.port(), link.toStdString());
        QCOMPARE(d.status, 200);
        QCOMPARE(QString::fromStdString(d.type), type);
        QCOMPARE(QString::fromStdString(d.disposition), QStringLiteral("attachment; filename=\"%1\"").arg(file));
        const std::string text = shiftJis ? fromShiftJis(d.body) : d.body;
        QVERIFY(!text.empty());
        const KifuRead back = KifuFormats::read(text);
        QVERIFY2(back.ok(), back.error.c_str());
        QCOMPARE(qt(back.record.moves), qt(MOVES));
    }

    // The Shift_JIS KIF is the UTF-8 one, character for character.
    void shiftJisKifIsTheUtf8One() {
        ServerFixture f;
        const std::string list = moveList(MOVES);
        const Download sjis = download(f.port(), "/webs/kifuFile/kif/" + list);
        const Download utf8 = download(f.port(), "/webs/kifuFile/kifu/" + list);
        QVERIFY(sjis.body != utf8.body); // really converted
        QCOMPARE(QString::fromStdString(fromShiftJis(sjis.body)), QString::fromStdString(utf8.body));
        QVERIFY(QString::fromStdString(utf8.body).contains(QStringLiteral("   7 ３三角(55)")));
        QVERIFY(utf8.body.find("\r\n") != std::string::npos);
    }

    void finalPositionAsSfen() {
        ServerFixture f;
        const Download d = download(f.port(), "/webs/kifuFile/sfen/" + moveList({"77760", "33340"}));
        QCOMPARE(d.status, 200);
        QCOMPARE(d.body, std::string("lnsgkgsnl/1r5b1/pppppp1pp/6p2/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL b - 3\n"));
    }

    // A list with a move the position does not allow gives the moves before it, as the page shows.
    void stopsWhereThePageStops() {
        ServerFixture f;
        const Download d = download(f.port(), "/webs/kifuFile/usi/77760_33340_77750_");
        QCOMPARE(d.status, 200);
        QCOMPARE(d.body, std::string("position startpos moves 7g7f 3c3d\n"));
    }

    void refuses_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("no such format") << "/webs/kifuFile/pdf/77760_";
        QTest::newRow("a code of four digits") << "/webs/kifuFile/kif/7776_";
        QTest::newRow("no such game") << "/webs/gameKifuFile/999/kif";
        QTest::newRow("game with no such format") << "/webs/gameKifuFile/1/pdf";
        QTest::newRow("no such plan") << "/webs/planKifuFile/999/kif";
        QTest::newRow("no such standard") << "/webs/standardKifuFile/999/kif";
    }
    void refuses() {
        QFETCH(QString, path);
        GameFixture f;
        f.game();
        QCOMPARE(download(f.port(), path.toStdString()).status, 404);
    }

    // A vote game's page links its record, which holds the moves played so far.
    void voteGameRecord() {
        GameFixture f;
        const long long id = f.game();
        {
            auto db = f.server().storage().acquire();
            for (size_t i = 0; i < 4; ++i)
                QVERIFY(zs::playMove(*db, id, MOVES[i], 1, f.now.load()));
        }
        const Reply page = f.get("/pages/games/" + std::to_string(id));
        QCOMPARE(page.status, 200);
        const QStringList l = links(QString::fromUtf8(page.body));
        QCOMPARE(l.size(), 6);
        QVERIFY(l.contains(QStringLiteral("/webs/gameKifuFile/%1/csa").arg(id)));
        const Download d = download(f.port(), "/webs/gameKifuFile/" + std::to_string(id) + "/csa");
        QCOMPARE(d.status, 200);
        QCOMPARE(QString::fromStdString(d.disposition), QStringLiteral("attachment; filename=\"game%1.csa\"").arg(id));
        const KifuRead back = KifuFormats::read(fromShiftJis(d.body));
        QVERIFY2(back.ok(), back.error.c_str());
        QCOMPARE(qt(back.record.moves), qt({MOVES.begin(), MOVES.begin() + 4}));
    }

    // A plan's file is its game's record up to the position the plan was composed on, then the
    // plan's moves.
    void planRecordContinuesItsGame() {
        GameFixture f;
        const long long id = f.game();
        {
            auto db = f.server().storage().acquire();
            for (size_t i = 0; i < 4; ++i)
                QVERIFY(zs::playMove(*db, id, MOVES[i], 1, f.now.load()));
        }
        const std::string afterTwo = zs::replayKifu({MOVES[0], MOVES[1]}).csv;
        const std::string writer = f.guestLogin()["userId"].toStdString();
        f.sql("INSERT INTO plans(id, user_id, game_id, first_csv, first_hand_code, turn_code, answer_csv, created_at) "
              "VALUES (77, " +
              writer + ", " + std::to_string(id) + ", '" + afterTwo + "', '" + MOVES[1] + "', 1, '27260_83840_', 0)");
        const Download d = download(f.port(), "/webs/planKifuFile/77/usi");
        QCOMPARE(d.status, 200);
        const KifuRead back = KifuFormats::read(QString::fromStdString(d.body).toStdString());
        QVERIFY2(back.ok(), back.error.c_str());
        QCOMPARE(qt(back.record.moves), qt({MOVES[0], MOVES[1], "27260", "83840"}));
    }

    void standardLine() {
        GameFixture f;
        const zs::StandardCatalogue catalogue = zs::loadStandards(zs::builtInStandards());
        const zs::Standard &first = catalogue.standards.front();
        const Download d = download(f.port(), "/webs/standardKifuFile/" + std::to_string(first.id) + "/kifu");
        QCOMPARE(d.status, 200);
        const KifuRead back = KifuFormats::read(d.body);
        QVERIFY2(back.ok(), back.error.c_str());
        std::vector<std::string> codes;
        for (const zs::StandardMove &m : first.moves)
            codes.push_back(m.code);
        QCOMPARE(qt(back.record.moves), qt(codes));
    }

    // A game from another position has no files: they would start from the initial one.
    void gameFromAnotherPosition() {
        GameFixture f;
        std::string csv = ShogiConst::DEFAULT_CSV;
        csv.replace(0, 4, "9601"); // sente's edge pawn a square up
        const long long id = f.game(6, 3600, csv);
        QVERIFY(links(QString::fromUtf8(f.get("/pages/games/" + std::to_string(id)).body)).isEmpty());
        QCOMPARE(download(f.port(), "/webs/gameKifuFile/" + std::to_string(id) + "/kif").status, 404);
    }
};

QTEST_GUILESS_MAIN(TestServerKifuFiles)
#include "test_server_kifu_files.moc"
