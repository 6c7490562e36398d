// The recorded answers under tests/fixtures/answers, checked against the reference server: one
// community is built the same way every time (two guests, a running game with a vote, a
// comment and a plan, a game given up, a record), each message of the corpus is sent in it at
// a fixed clock, and the answer must match its file field for field and in order, except the
// fields the file names as varying (the session key is new at every login). The client's tests
// decode the same files, so each file pins one answer from both ends.
//
// With ZAVONI_RECORD_ANSWERS=1 the test writes the files from the server's answers instead
// (tests/README.md).
#include "GameFixture.h"
#include "protocol/Protocol.h"

#include <QDir>
#include <QFile>

namespace {

// One message of the corpus: its file, who sends it, its path and its fields as the client
// writes them (session_key and game_id are added as the client adds them).
struct Step {
    const char *file;
    const char *what; // the file's first line
    int sender;       // index into the players; -1: a guest login, with an empty key
    const char *path;
    Form fields;
    QStringList varies = {};
};

QString answersDir() {
    return QStringLiteral(ZAVONI_ANSWERS_DIR);
}

bool recording() {
    return qEnvironmentVariableIntValue("ZAVONI_RECORD_ANSWERS") == 1;
}

// The form as the file writes it: the fields the message adds, encoded as on the wire.
QString requestLine(const Step &s) {
    return QStringLiteral("request %1 %2")
        .arg(QLatin1String(s.path), QString::fromLatin1(ServerFixture::encodeForm(s.fields)));
}

struct Recorded {
    QString what, request;
    QStringList varies;
    QStringList fields; // "name=value" as the body has them, in order
};

std::optional<Recorded> readFile(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    Recorded r;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u"# "))
            r.what = line.mid(2);
        else if (line.startsWith(u"request "))
            r.request = line;
        else if (line.startsWith(u"varies "))
            r.varies = line.mid(7).split(u' ', Qt::SkipEmptyParts);
        else
            r.fields.append(line);
    }
    return r;
}

QString nameOf(const QString &field) {
    return field.left(field.indexOf(u'='));
}

} // namespace

class TestServerAnswers : public QObject {
    Q_OBJECT

    GameFixture f;
    QList<Player> players;
    QHash<QString, QByteArray> answered; // file → the server's body

    Reply send(const Step &s) {
        Form fields = s.fields;
        if (s.sender < 0)
            fields.append({QLatin1String(proto::form::SESSION_KEY), QString()});
        else
            fields.append({QLatin1String(proto::form::SESSION_KEY), players[s.sender].key});
        fields.append({QLatin1String(proto::form::GAME_ID), QString::number(proto::GAME_ID)});
        return f.post("/" + std::string(s.path), fields);
    }

    // Sends the step and keeps its answer for the check (or the recording).
    Reply run(const Step &s) {
        Reply r = send(s);
        steps.append(s);
        answered.insert(QLatin1String(s.file), r.body);
        return r;
    }
    QList<Step> steps;

    QString csvOf(long long g) {
        auto db = f.server().storage().acquire();
        return QString::fromStdString(db->queryText("SELECT csv FROM games WHERE id = ?", g).value_or(""));
    }

private slots:
    // The community and every answer of the corpus, built once: the steps change what the later
    // ones answer, as a user's session does.
    void initTestCase() {
        const Reply a = run({"guestLogin",
                             "A guest login: the new user's record and session key.",
                             -1,
                             proto::path::GUEST_LOGIN,
                             {},
                             {QLatin1String(proto::login::KEY)}});
        QVERIFY(a.has(QLatin1String(proto::login::KEY)));
        players.append({a[QLatin1String(proto::login::KEY)], a[QLatin1String(proto::user::USER_ID)]});
        players.append(f.player());
        const QString one = QString::number(f.game()), two = QString::number(f.game());
        const QString A = QStringLiteral("1"), B = QStringLiteral("2");

        run({"participant",
             "The first guest joins the first game on sente.",
             0,
             proto::path::PARTICIPANT,
             {{proto::form::TURN_CODE, A}, {proto::form::GAME_TYPE_ID, one}}});
        f.join(players[1], one.toLongLong(), 2);
        run({"vote",
             "Sente's vote for ７六歩.",
             0,
             proto::path::VOTE,
             {{proto::form::GAME_TYPE_ID, one}, {proto::form::XYXYN, "77760"}}});
        f.now += 600;
        run({"gameDetail",
             "The running game as its sente voter sees it ten minutes later.",
             0,
             proto::path::GAME_DETAIL,
             {{proto::form::GAME_TYPE_ID, one}}});
        run({"commentWrite",
             "Sente writes a comment: the first page of the game's comments.",
             0,
             proto::path::COMMENT_WRITE,
             {{proto::form::GAME_TYPE_ID, one}, {proto::form::COMMENT, ServerFixture::once("よろしくお願いします")}}});
        const QString csv = csvOf(one.toLongLong());
        run({"planDecide",
             "A plan of two moves from the game's position, read back as books write it.",
             0,
             proto::path::PLAN_DECIDE,
             {{proto::form::FIRST_CSV, csv},
              {proto::form::PLAN_TURN_CODE, A},
              {proto::form::ANSWER_CSV, "77760_33340_"}}});
        run({"planComment",
             "The plan posted with its comment: the comments' first page and the coins.",
             0,
             proto::path::PLAN_COMMENT,
             {{proto::form::GAME_TYPE_ID, one},
              {proto::form::COMMENT, "角道を開けます"},
              {proto::form::FIRST_CSV, csv},
              {proto::form::ANSWER_CSV, "77760_33340_"}}});
        run({"planPlay",
             "The posted plan's positions, move by move.",
             1,
             proto::path::PLAN_PLAY,
             {{proto::form::PLAN_ID, A}}});
        run({"commentList",
             "The game's comments as gote's player reads them.",
             1,
             proto::path::COMMENT_LIST,
             {{proto::form::GAME_TYPE_ID, one}, {proto::form::TURN_CODE, B}, {proto::form::PAGE, A}}});

        f.join(players[0], two.toLongLong(), 1);
        f.join(players[1], two.toLongLong(), 2);
        run({"giveup",
             "Sente's only player gives the second game up.",
             0,
             proto::path::GIVEUP,
             {{proto::form::GAME_TYPE_ID, two}}});
        run({"finishGameDetail",
             "The given-up game's result for its loser.",
             0,
             proto::path::FINISH_GAME_DETAIL,
             {{proto::form::GAME_TYPE_ID, two}}});
        run({"gameKifu", "The running game's record.", 0, proto::path::GAME_KIFU, {{proto::form::GAME_TYPE_ID, one}}});
        run({"gameList",
             "The running games, for sente's player.",
             0,
             proto::path::GAME_LIST,
             {{proto::form::PAGE, A}}});
        run({"underGameList",
             "The user's own games, running and finished.",
             0,
             proto::path::UNDER_GAME_LIST,
             {{proto::form::PAGE, A}}});
        run({"oldGameList", "The finished games.", 1, proto::path::OLD_GAME_LIST, {{proto::form::PAGE, A}}});
        run({"rankingList",
             "The rate ranking's first page.",
             0,
             proto::path::RANKING,
             {{proto::form::RANK_CODE, A}, {proto::form::PAGE, A}}});

        run({"standardCategory",
             "The top-level categories of the standards.",
             0,
             proto::path::STANDARD_CATEGORY,
             {{proto::form::STANDARD_CATEGORY_TYPE_ID, "0"}, {proto::form::PAGE, A}}});
        run({"standardList",
             "The standards of one sub-category.",
             0,
             proto::path::STANDARD_LIST,
             {{proto::form::STANDARD_CATEGORY_TYPE_ID, "11"}, {proto::form::PAGE, A}}});
        run({"standardDetail",
             "One standard's moves, its answer and its description.",
             0,
             proto::path::STANDARD_DETAIL,
             {{proto::form::STANDARD_TYPE_ID, A}}});
        run({"standardDescription",
             "One standard's explanations, move by move.",
             0,
             proto::path::STANDARD_DESCRIPTION,
             {{proto::form::STANDARD_TYPE_ID, A}}});
        run({"standardComment",
             "A comment on a standard's third move.",
             0,
             proto::path::STANDARD_COMMENT,
             {{proto::form::STANDARD_TYPE_ID, A},
              {proto::form::COMMENT, ServerFixture::once("銀の形がわかりました")},
              {proto::form::PROGRESS, "3"}}});
        run({"standardCommentList",
             "The standard's comments as another user reads them.",
             1,
             proto::path::STANDARD_COMMENT_LIST,
             {{proto::form::STANDARD_TYPE_ID, A}, {proto::form::PAGE, A}}});

        run({"addKifu", "A new personal record.", 0, proto::path::ADD_KIFU, {}});
        run({"saveKifu",
             "The record's moves saved.",
             0,
             proto::path::SAVE_KIFU,
             {{proto::form::USER_KIFU_ID, A}, {proto::form::ANSWER_CSV, "77760_33340_"}}});
        run({"saveKifuTitle",
             "The record's title saved.",
             0,
             proto::path::SAVE_KIFU_TITLE,
             {{proto::form::USER_KIFU_ID, A}, {proto::form::TITLE, "角換わりの研究"}}});
        run({"kifuList", "The user's records.", 0, proto::path::KIFU_LIST, {{proto::form::PAGE, A}}});

        players.append({QStringLiteral("0123456789abcdef"), QStringLiteral("0")});
        run({"sessionError",
             "A message with a session key the server does not know.",
             2,
             proto::path::GAME_DETAIL,
             {{proto::form::GAME_TYPE_ID, one}}});
        if (!recording())
            return;
        QDir().mkpath(answersDir());
        for (const Step &s : steps) {
            QFile out(answersDir() + u'/' + QLatin1String(s.file) + QStringLiteral(".txt"));
            QVERIFY2(out.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(out.fileName()));
            QByteArray text = "# " + QByteArray(s.what) + '\n' + requestLine(s).toUtf8() + '\n';
            if (!s.varies.isEmpty())
                text += "varies " + s.varies.join(u' ').toUtf8() + '\n';
            for (const QByteArray &field : answered.value(QLatin1String(s.file)).split('&'))
                if (!field.isEmpty())
                    text += field + '\n';
            out.write(text);
        }
    }

    // Every answer as its file has it: the same request, the same fields in the same order, each
    // with the file's value unless the file says it varies.
    void answersMatchTheirFiles_data() {
        QTest::addColumn<int>("step");
        for (int i = 0; i < steps.size(); ++i)
            QTest::newRow(steps[i].file) << i;
    }
    void answersMatchTheirFiles() {
        QFETCH(int, step);
        const Step &s = steps[step];
        const auto file = readFile(answersDir() + u'/' + QLatin1String(s.file) + QStringLiteral(".txt"));
        QVERIFY2(file, "no recorded answer: run the test with ZAVONI_RECORD_ANSWERS=1");
        QCOMPARE(file->what, QString::fromUtf8(s.what));
        QCOMPARE(file->request, requestLine(s));
        QCOMPARE(file->varies, s.varies);
        QStringList got;
        for (const QByteArray &field : answered.value(QLatin1String(s.file)).split('&'))
            if (!field.isEmpty())
                got.append(QString::fromUtf8(field));
        QCOMPARE(got.size(), file->fields.size());
        for (int i = 0; i < got.size(); ++i) {
            if (file->varies.contains(nameOf(got[i])))
                QCOMPARE(nameOf(got[i]), nameOf(file->fields[i]));
            else
                QCOMPARE(got[i], file->fields[i]);
        }
    }

    // The corpus holds no file that no step answers: a message dropped from the steps goes
    // with its file.
    void everyFileIsChecked() {
        QStringList files = QDir(answersDir()).entryList({QStringLiteral("*.txt")}, QDir::Files);
        for (const Step &s : steps)
            files.removeAll(QLatin1String(s.file) + QStringLiteral(".txt"));
        QCOMPARE(files, QStringList());
    }
};

QTEST_GUILESS_MAIN(TestServerAnswers)
#include "test_server_answers.moc"
