#pragma once
#include "core/Clip.h"
#include "core/Record.h"

#include <functional>

class FrameTicker;

// One row of a game list. Its own state is the row picture; `class_mc`, `mark_mc` and
// `vote_status_mc` are its class, mark and vote-status pictures, `anima_mc` its press.
class GameUnitMc : public Clip {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the game lists")
    Q_PROPERTY(bool abled READ isAbled NOTIFY changed FINAL)
    Q_PROPERTY(bool displayFlg READ isDisplayed NOTIFY changed FINAL)
    Q_PROPERTY(QString gameTypeId READ gameTypeIdText NOTIFY changed FINAL)
    Q_PROPERTY(Clip *class_mc MEMBER class_mc CONSTANT FINAL)
    Q_PROPERTY(Clip *mark_mc MEMBER mark_mc CONSTANT FINAL)
    Q_PROPERTY(Clip *vote_status_mc MEMBER vote_status_mc CONSTANT FINAL)
    Q_PROPERTY(Clip *anima_mc MEMBER anima_mc CONSTANT FINAL)
    Q_PROPERTY(QString idTxt READ idTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString titleTxt READ titleTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString progressTxt READ progressTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString userCountTxt READ userCountTxt NOTIFY changed FINAL)
public:
    // Row pictures.
    enum Look {
        EmptyPlace = 1,
        FinishedNotJoined = 2, // over, and the user took no part: no tap
        Finished = 3,
        Open = 4,
        Locked = 5, // running, of a class above the user's, not joined
    };
    Q_ENUM(Look)
    // Vote-status pictures.
    enum VoteStatus { NoVoteMark = 1, VoteMark = 2, VotedMark = 3, NotJoinedMark = 4, GivenUpMark = 5 };
    Q_ENUM(VoteStatus)
    // Mark pictures, chosen first match in this order.
    enum Mark { NoMark = 1, BeginnerMark = 2, YamiMark = 3, SenteMark = 4 };
    Q_ENUM(Mark)
    // Class pictures: the class number itself, 1 the highest (S) to 6 the lowest (E).
    enum ClassPicture { ClassS = 1, ClassA, ClassB, ClassC, ClassD, ClassE, NoClass };
    Q_ENUM(ClassPicture)
    enum Press { Resting = 1, Pressed = 2 };
    Q_ENUM(Press)

    // Why a row that takes no tap does nothing, as the notice says it.
    static const char *const NOTICE_LOCKED;
    static const char *const NOTICE_FINISHED_NOT_JOINED;

    // `userClass` reads the user's class when a row is drawn; `open` opens a game; `notice`
    // says why a tap on a locked game or on a finished game the user took no part in opens
    // nothing; the press picture is let go after as many frames of `ticker` as a control's.
    GameUnitMc(QObject *parent, const QString &memberName, std::function<QString()> userClass,
               std::function<void(const QString &)> open, std::function<void(const QString &)> notice,
               FrameTicker *ticker);

    // Draws one game row; an absent slot is passed as nullptr.
    void tell(const Record *row);
    void tellStatus(const Record *row);
    void tellMark(const QString &beginner, const QString &yami, const QString &sente);

    bool tap(qreal x, qreal y) override;
    QString systemClass() const override { return QStringLiteral("GameUnitMc"); }
    QVariantMap fields() const override;

    QString gameTypeId;
    int progress = 0;
    bool displayFlg = false;
    bool abled = false;
    QString readyVoteFlg;

    bool isAbled() const { return abled; }
    bool isDisplayed() const { return displayFlg; }
    QString gameTypeIdText() const { return gameTypeId; }
    QString idTxt() const { return text(QStringLiteral("idTxt")); }
    QString titleTxt() const { return text(QStringLiteral("titleTxt")); }
    QString progressTxt() const { return text(QStringLiteral("progressTxt")); }
    QString userCountTxt() const { return text(QStringLiteral("userCountTxt")); }

    Clip *class_mc;
    Clip *mark_mc;
    Clip *vote_status_mc;
    Clip *anima_mc;

private:
    std::function<QString()> userClass_;
    std::function<void(const QString &)> open_;
    std::function<void(const QString &)> notice_;
    FrameTicker *ticker_;
    int framesLeft_ = 0;
    QMetaObject::Connection frameConn_;
};
