#pragma once
#include "VoteScreen.h"
#include "core/Btn.h"

#include <array>

class GameDetailMc;

// Four digit pictures of a count (num1 ones … num4 thousands): picture n + 2 shows n, 12 is
// blank, so a count shows without leading zeros.
class DesignNumberMc : public Clip {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a vote screen")
    // The four digit pictures, ones first.
    Q_PROPERTY(QQmlListProperty<Clip> nums READ nums CONSTANT FINAL)
public:
    DesignNumberMc(QObject *parent, const QString &memberName);
    void show(int n);
    QQmlListProperty<Clip> nums() { return readOnlyList(this, &nums_); }
    std::array<Clip *, 4> num{};

private:
    QList<Clip *> nums_;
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
    Q_PROPERTY(QString confirmTxt READ confirmTxt NOTIFY changed FINAL)
    Q_PROPERTY(Btn *btn_yes_mc MEMBER btn_yes_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_no_mc MEMBER btn_no_mc CONSTANT FINAL)
public:
    enum Look { Hidden = 1, Sente = 2, Gote = 3 };
    Q_ENUM(Look)
    ParticipantConfirmMc(Application *app, VoteRoom *room, GameDetailMc *detail);

    QString confirmTxt() const { return text(QStringLiteral("confirmTxt")); }

    int turnCode = 0;
    bool requestFlg = false;
    using Screen::display;
    void display(int turnCode);
    void yes();
    void no() { unDisplay(); }
    QVariantMap fields() const override;

private:
    // The controls the views draw; made once in the constructor.
    Btn *btn_yes_mc;
    Btn *btn_no_mc;
};

// The plan confirmation: what a plan will cost, or that the coins do not suffice.
class AddPlanConfirmMc : public DetailPanel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the game detail")
    Q_PROPERTY(Btn *btn_yes_mc MEMBER btn_yes_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_no_mc MEMBER btn_no_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_close_mini_mc MEMBER btn_close_mini_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_coin_mc MEMBER btn_coin_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_big_coin_mc MEMBER btn_big_coin_mc CONSTANT FINAL)
public:
    enum Look { Hidden = 1, UseCoins = 2, NotEnoughCoins = 3 };
    Q_ENUM(Look)
    AddPlanConfirmMc(Application *app, VoteRoom *room, GameDetailMc *detail);

    using Screen::display;
    void display(int look);
    void yes();

private:
    // The controls the views draw; made once in the constructor.
    Btn *btn_yes_mc;
    Btn *btn_no_mc;
    Btn *btn_close_mini_mc;
    Btn *btn_coin_mc;
    Btn *btn_big_coin_mc;
};

// Asks before the user votes to give the game up. After its yes it stays open until the
// answer: a success closes the whole detail, an error leaves it open for another try.
class GiveupConfirmMc : public DetailPanel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the game detail")
    Q_PROPERTY(Btn *btn_yes_mc MEMBER btn_yes_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_no_mc MEMBER btn_no_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_close_mini_mc MEMBER btn_close_mini_mc CONSTANT FINAL)
public:
    GiveupConfirmMc(Application *app, VoteRoom *room, GameDetailMc *detail, QObject *parent);

    bool requestFlg = false;
    void yes();
    void no() { unDisplay(); }
    void onClose() { unDisplay(); }
    QVariantMap fields() const override;

private:
    // The controls the views draw; made once in the constructor.
    Btn *btn_yes_mc;
    Btn *btn_no_mc;
    Btn *btn_close_mini_mc;
};

// The settings panel: replay, reload, tweet and give-up.
class GameSettingMc : public DetailPanel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the game detail")
    Q_PROPERTY(Btn *btn_game_play_mc MEMBER btn_game_play_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_reload_mc MEMBER btn_reload_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_twitter_middle_mc MEMBER btn_twitter_middle_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_giveup_mc MEMBER btn_giveup_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_back_mini_mc MEMBER btn_back_mini_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_close_mini_mc MEMBER btn_close_mini_mc CONSTANT FINAL)
    Q_PROPERTY(GiveupConfirmMc *giveup_confirm_mc MEMBER giveup_confirm_mc CONSTANT FINAL)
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

private:
    // The controls the views draw; made once in the constructor.
    Btn *btn_game_play_mc;
    Btn *btn_reload_mc;
    Btn *btn_twitter_middle_mc;
    Btn *btn_giveup_mc;
    Btn *btn_back_mini_mc;
    Btn *btn_close_mini_mc;
};

// The result of a finished game, from its cached result record.
class FinishGameDetailMc : public DetailPanel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the game detail")
    Q_PROPERTY(Clip *result_mc MEMBER result_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_back_mini_mc MEMBER btn_back_mini_mc CONSTANT FINAL)
    Q_PROPERTY(QString voteCountTxt READ voteCountTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString tellCountTxt READ tellCountTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString getRateTxt READ getRateTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString commentTxt READ commentTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString mvpTxt READ mvpTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString firstTxt READ firstTxt NOTIFY changed FINAL)
public:
    // Picture n shows result code n - 1; the blank picture shows while the result is fetched.
    enum Result { Result0 = 1, Result1 = 2, Result2 = 3, Result3 = 4, Blank = 5 };
    Q_ENUM(Result)
    FinishGameDetailMc(Application *app, VoteRoom *room, GameDetailMc *detail);

    QString gameTypeId;
    Clip *result_mc;
    QString voteCountTxt() const { return text(QStringLiteral("voteCountTxt")); }
    QString tellCountTxt() const { return text(QStringLiteral("tellCountTxt")); }
    QString getRateTxt() const { return text(QStringLiteral("getRateTxt")); }
    QString commentTxt() const { return text(QStringLiteral("commentTxt")); }
    QString mvpTxt() const { return text(QStringLiteral("mvpTxt")); }
    QString firstTxt() const { return text(QStringLiteral("firstTxt")); }
    using Screen::display;
    void display(const QString &gameTypeId);
    void tell(const Record &record);
    void miniBack() { unDisplay(); }
    // The picture of a result code; a missing or unknown code gives the blank picture.
    static int resultPicture(const QString &resultCode);
    QVariantMap fields() const override;

private:
    // The controls the views draw; made once in the constructor.
    Btn *btn_back_mini_mc;
};
