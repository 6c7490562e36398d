#include "GameUnitMc.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "platform/Time.h"

namespace {
const QString STATUS = QStringLiteral("status");
const QString PARTICIPANT = QStringLiteral("participantFlg");
const QString ON = QString::fromLatin1(ZavoniConst::FLG_ON);
const QString OFF = QString::fromLatin1(ZavoniConst::FLG_OFF);
const QStringList TEXTS = {QStringLiteral("idTxt"), QStringLiteral("titleTxt"), QStringLiteral("progressTxt"),
                           QStringLiteral("userCountTxt")};
} // namespace

const char *const GameUnitMc::NOTICE_LOCKED = "上のクラスの対局です。昇級すると開けます。";
const char *const GameUnitMc::NOTICE_FINISHED_NOT_JOINED = "終わった対局は、参加した方だけが見られます。";

GameUnitMc::GameUnitMc(QObject *parent, const QString &memberName, std::function<QString()> userClass,
                       std::function<void(const QString &)> open, std::function<void(const QString &)> notice,
                       FrameTicker *ticker)
    : Clip(parent, memberName), class_mc(new Clip(this, QStringLiteral("class_mc"))),
      mark_mc(new Clip(this, QStringLiteral("mark_mc"))),
      vote_status_mc(new Clip(this, QStringLiteral("vote_status_mc"))),
      anima_mc(new Clip(this, QStringLiteral("anima_mc"))), userClass_(std::move(userClass)), open_(std::move(open)),
      notice_(std::move(notice)), ticker_(ticker) {
    for (const QString &t : TEXTS)
        setText(t, QString());
    class_mc->gotoState(NoClass);
    gotoState(EmptyPlace);
}

void GameUnitMc::tell(const Record *row) {
    readyVoteFlg = row ? row->value(QStringLiteral("readyVoteFlg")) : QString();
    anima_mc->gotoState(Resting);
    tellStatus(row);
    if (!row || !row->contains(STATUS)) {
        // An empty place keeps nothing of the game it showed before.
        displayFlg = false;
        gameTypeId.clear();
        progress = 0;
        for (const QString &t : TEXTS)
            setText(t, QString());
        mark_mc->gotoState(NoMark);
        class_mc->gotoState(NoClass);
        emit changed();
        return;
    }
    displayFlg = true;
    tellMark(row->value(QStringLiteral("beginner")), row->value(QStringLiteral("yami")),
             row->value(QStringLiteral("sente")));
    setText(QStringLiteral("idTxt"), row->value(QStringLiteral("id")));
    setText(QStringLiteral("titleTxt"), row->value(QStringLiteral("title")));
    setText(QStringLiteral("progressTxt"), row->value(QStringLiteral("progress")));
    setText(QStringLiteral("userCountTxt"), row->value(QStringLiteral("userCount")));
    const int cls = ZavoniUtil::toInt(row->value(QStringLiteral("classNum")));
    class_mc->gotoState(cls >= ClassS && cls <= ClassE ? cls : NoClass);
    gameTypeId = row->value(QStringLiteral("id"));
    progress = ZavoniUtil::toInt(row->value(QStringLiteral("progress")));
    emit changed();
}

void GameUnitMc::tellStatus(const Record *row) {
    if (!row || !row->contains(STATUS)) {
        gotoState(EmptyPlace);
        vote_status_mc->gotoState(NoVoteMark);
        abled = false;
        emit changed();
        return;
    }
    const QString participant = row->value(PARTICIPANT);
    const bool running = row->value(STATUS) == QLatin1String(ZavoniConst::GAME_STATUS_PROGRESS);
    // Classes are numbers: "10" is below "9", and S is 1.
    const bool classAllows =
        ZavoniUtil::toInt(row->value(QStringLiteral("classNum"))) >= ZavoniUtil::toInt(userClass_());
    if (!running && participant == OFF) {
        gotoState(FinishedNotJoined);
        abled = false;
    } else if (!running) {
        gotoState(Finished);
        abled = true;
    } else if (classAllows || participant == ON) {
        gotoState(Open);
        abled = true;
    } else {
        gotoState(Locked);
        abled = false;
    }

    int mark = NoVoteMark;
    if (row->value(QStringLiteral("voteFlg")) == ON)
        mark = readyVoteFlg == ON ? VotedMark : VoteMark;
    if (participant != ON)
        mark = NotJoinedMark;
    if (row->contains(QStringLiteral("giveup"))) {
        mark = GivenUpMark;
        abled = false;
    }
    vote_status_mc->gotoState(mark);
    emit changed();
}

void GameUnitMc::tellMark(const QString &beginner, const QString &yami, const QString &sente) {
    if (beginner == ON)
        mark_mc->gotoState(BeginnerMark);
    else if (yami == ON)
        mark_mc->gotoState(YamiMark);
    else if (sente == ON)
        mark_mc->gotoState(SenteMark);
    else
        mark_mc->gotoState(NoMark);
}

bool GameUnitMc::tap(qreal, qreal) {
    if (!reachable())
        return false;
    if (!abled) {
        // A given-up row shows its own mark and says nothing more.
        const bool givenUp = vote_status_mc->state() == GivenUpMark;
        const char *why = givenUp                        ? nullptr
                          : state() == Locked            ? NOTICE_LOCKED
                          : state() == FinishedNotJoined ? NOTICE_FINISHED_NOT_JOINED
                                                         : nullptr;
        if (!why || !notice_)
            return false;
        notice_(QString::fromUtf8(why));
        return true;
    }
    anima_mc->gotoState(Pressed);
    framesLeft_ = Btn::PRESS_FRAMES;
    if (ticker_ && !frameConn_)
        frameConn_ = connect(ticker_, &FrameTicker::frame, this, [this] {
            if (--framesLeft_ > 0)
                return;
            anima_mc->gotoState(Resting);
            disconnect(frameConn_);
            frameConn_ = {};
        });
    open_(gameTypeId);
    return true;
}

QVariantMap GameUnitMc::fields() const {
    return {{QStringLiteral("gameTypeId"), gameTypeId},
            {QStringLiteral("progress"), progress},
            {QStringLiteral("displayFlg"), displayFlg},
            {QStringLiteral("abled"), abled},
            {QStringLiteral("readyVoteFlg"), readyVoteFlg}};
}
