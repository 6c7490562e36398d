#pragma once
#include "VoteScreen.h"

#include <array>

class Btn;
class GameDetailMc;

// Four digit pictures of a count (num1 ones … num4 thousands): picture n + 2 shows n, 12 is
// blank, so a count shows without leading zeros.
class DesignNumberMc : public Clip {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a vote screen")
public:
    DesignNumberMc(QObject *parent, const QString &memberName);
    void show(int n);
    std::array<Clip *, 4> num{};
};

// The time left for the current move: the minutes in four digit pictures while some are
// left, else the overdue picture.
class RemaindTimeMc : public DesignNumberMc {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the game detail")
public:
    enum Look { Minutes = 1, Overdue = 2 };
    Q_ENUM(Look)
    explicit RemaindTimeMc(QObject *parent);
    void showMinutes(int minutes);
};

// A panel of the game detail: it opens over the detail and closes with it.
class DetailPanel : public VoteScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the game detail")
public:
    DetailPanel(Application *app, VoteRoom *room, GameDetailMc *detail, QObject *parent, const QString &memberName);

protected:
    GameDetailMc *detail;
};

// Asks before the user takes a side; a second yes while the join request is out is ignored.
class ParticipantConfirmMc : public DetailPanel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the game detail")
public:
    enum Look { Hidden = 1, Sente = 2, Gote = 3 };
    Q_ENUM(Look)
    ParticipantConfirmMc(Application *app, VoteRoom *room, GameDetailMc *detail);

    int turnCode = 0;
    bool requestFlg = false;
    using Screen::display;
    void display(int turnCode);
    void yes();
    void no() { unDisplay(); }
    QVariantMap fields() const override;
};

// The plan confirmation: what a plan will cost, or that the coins do not suffice.
class AddPlanConfirmMc : public DetailPanel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the game detail")
public:
    enum Look { Hidden = 1, UseCoins = 2, NotEnoughCoins = 3 };
    Q_ENUM(Look)
    AddPlanConfirmMc(Application *app, VoteRoom *room, GameDetailMc *detail);

    using Screen::display;
    void display(int look);
    void yes();
};

// Asks before the user votes to give the game up. After its yes it stays open until the
// answer: a success closes the whole detail, an error leaves it open for another try.
class GiveupConfirmMc : public DetailPanel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the game detail")
public:
    GiveupConfirmMc(Application *app, VoteRoom *room, GameDetailMc *detail, QObject *parent);

    bool requestFlg = false;
    void yes();
    void no() { unDisplay(); }
    void onClose() { unDisplay(); }
    QVariantMap fields() const override;
};

// The settings panel: replay, reload, tweet and give-up.
class GameSettingMc : public DetailPanel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the game detail")
public:
    GameSettingMc(Application *app, VoteRoom *room, GameDetailMc *detail);

    GiveupConfirmMc *giveup_confirm_mc;
    void unDisplay() override;
    void detailReload();
    void gamePlay();
    void onTweet();
    void onGiveup();
    void onGiveupYes();
    void miniBack() { unDisplay(); }
    void closeMini() { unDisplay(); }
};

// The result of a finished game, from its cached result record.
class FinishGameDetailMc : public DetailPanel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the game detail")
public:
    // Picture n shows result code n - 1; the blank picture shows while the result is fetched.
    enum Result { Result0 = 1, Result1 = 2, Result2 = 3, Result3 = 4, Blank = 5 };
    Q_ENUM(Result)
    FinishGameDetailMc(Application *app, VoteRoom *room, GameDetailMc *detail);

    QString gameTypeId;
    Clip *result_mc;
    using Screen::display;
    void display(const QString &gameTypeId);
    void tell(const Record &record);
    void miniBack() { unDisplay(); }
    // The picture of a result code; a missing or unknown code gives the blank picture.
    static int resultPicture(const QString &resultCode);
    QVariantMap fields() const override;
};
