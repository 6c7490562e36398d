#pragma once
#include "GameDetailPanels.h"
#include "VoteScreen.h"
#include "board/ShogiBoard.h"
#include "core/Btn.h"
#include "net/LivePoll.h"

#include <QUrl>
#include <memory>

// The hub of one vote game: its position, the side to move, the user's side, the time left,
// the counts and the server's texts, drawn from the game's cached detail record. From here
// the user joins a side, votes, reads comments, composes a plan, replays the game, reads the
// result and opens the settings.
class GameDetailMc : public VoteScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the vote room")
    Q_PROPERTY(int frameCode READ state NOTIFY changed FINAL)
    Q_PROPERTY(ShogiBoard *board MEMBER board CONSTANT FINAL)
    Q_PROPERTY(QString titleTxt READ titleTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString gameTypeIdTxt READ gameTypeIdTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString displayTxt READ displayTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString userHandTxt READ userHandTxt NOTIFY changed FINAL)
    Q_PROPERTY(DesignNumberMc *vote_count_mc MEMBER vote_count_mc CONSTANT FINAL)
    Q_PROPERTY(DesignNumberMc *comment_count_mc MEMBER comment_count_mc CONSTANT FINAL)
    Q_PROPERTY(RemaindTimeMc *remaind_time_mc MEMBER remaind_time_mc CONSTANT FINAL)
    Q_PROPERTY(Clip *turn_mc MEMBER turn_mc CONSTANT FINAL)
    Q_PROPERTY(Clip *user_turn_mc MEMBER user_turn_mc CONSTANT FINAL)
    Q_PROPERTY(Clip *mark_mc MEMBER mark_mc CONSTANT FINAL)
    Q_PROPERTY(Clip *prompt_mc MEMBER prompt_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_back_mini_mc MEMBER btn_back_mini_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_sente_mc MEMBER btn_sente_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_gote_mc MEMBER btn_gote_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_vote_mc MEMBER btn_vote_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_comment_mc MEMBER btn_comment_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_plan_mc MEMBER btn_plan_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_reload_mc MEMBER btn_reload_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_game_setting_mc MEMBER btn_game_setting_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_finish_game_detail_mc MEMBER btn_finish_game_detail_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_game_play_mc MEMBER btn_game_play_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_twitter_mc MEMBER btn_twitter_mc CONSTANT FINAL)
    Q_PROPERTY(ParticipantConfirmMc *participant_confirm_mc MEMBER participant_confirm_mc CONSTANT FINAL)
    Q_PROPERTY(AddPlanConfirmMc *add_plan_confirm_mc MEMBER add_plan_confirm_mc CONSTANT FINAL)
    Q_PROPERTY(GameSettingMc *game_setting_mc MEMBER game_setting_mc CONSTANT FINAL)
    Q_PROPERTY(FinishGameDetailMc *finish_game_detail_mc MEMBER finish_game_detail_mc CONSTANT FINAL)
public:
    // The screen's states; it is closed in FRAME_CODE_CLOSED.
    static constexpr int FRAME_CODE_CLOSED = 1;
    static constexpr int FRAME_CODE_SELECT = 2;
    static constexpr int FRAME_CODE_VOTE = 3;
    static constexpr int FRAME_CODE_WAIT = 4;
    static constexpr int FRAME_CODE_FINISH = 5;
    enum Frame {
        Closed = FRAME_CODE_CLOSED,
        Select = FRAME_CODE_SELECT,
        Vote = FRAME_CODE_VOTE,
        Wait = FRAME_CODE_WAIT,
        Finish = FRAME_CODE_FINISH
    };
    Q_ENUM(Frame)
    // Pictures of the side to move (turn_mc), of the user's side (user_turn_mc), of the
    // game's mark (mark_mc) and of the prompt that plays (prompt_mc).
    enum TurnLook { TurnSente = 1, TurnGote = 2 };
    Q_ENUM(TurnLook)
    enum UserTurnLook { NotJoined = 1, JoinedSente = 2, JoinedGote = 3 };
    Q_ENUM(UserTurnLook)
    enum MarkLook { NoMark = 1, BeginnerMark = 2, YamiMark = 3, SenteMark = 4 };
    Q_ENUM(MarkLook)
    enum PromptLook { NoPrompt = 1, JoinPrompt = 2, VotePrompt = 3 };
    Q_ENUM(PromptLook)

    static constexpr int PLAN_BORDER_COUNT = 10;
    static constexpr int TODAY_PLAN_BORDER_COUNT = 1;

    GameDetailMc(Application *app, VoteRoom *room, QObject *parent);

    QString gameTypeId;
    int progress = 0;
    int frameCode = FRAME_CODE_CLOSED;
    bool votableFlg = false;
    int userTurnCode = 0;
    int confirmTurnCode = 0;

    ShogiBoard *board;
    DesignNumberMc *vote_count_mc;
    DesignNumberMc *comment_count_mc;
    RemaindTimeMc *remaind_time_mc;
    Clip *turn_mc;
    Clip *user_turn_mc;
    Clip *mark_mc;
    Clip *prompt_mc;
    Btn *btn_sente_mc;
    Btn *btn_gote_mc;
    Btn *btn_vote_mc;
    Btn *btn_plan_mc;
    Btn *btn_finish_game_detail_mc;
    ParticipantConfirmMc *participant_confirm_mc;
    AddPlanConfirmMc *add_plan_confirm_mc;
    GameSettingMc *game_setting_mc;
    FinishGameDetailMc *finish_game_detail_mc;

    QString titleTxt() const { return text(QStringLiteral("titleTxt")); }
    QString gameTypeIdTxt() const { return text(QStringLiteral("gameTypeIdTxt")); }
    QString displayTxt() const { return text(QStringLiteral("displayTxt")); }
    QString userHandTxt() const { return text(QStringLiteral("userHandTxt")); }

    using Screen::display;
    // Opens the detail of game `id`: draws its cached record, or fetches it.
    void display(const QString &id);
    void unDisplay() override;
    // Whether the detail is open on game `id` (late answers draw only then).
    bool shows(const QString &id) const { return displayFlg && id == gameTypeId; }

    // Draws game `id` at move `progress` from its cached record.
    void tell(const QString &id, int progress);
    // The user has joined side `userTurnCode` of game `id`.
    void participant(const QString &id, int userTurnCode);
    // Draws the cached result of game `gid` on the result panel.
    void tellFinishGameDetail(const QString &gid);
    // The answers to the join and give-up requests have come, whatever they say.
    void participantAnswered();
    void giveupAnswered();
    // The give-up was accepted: the detail closes for the current list.
    void gaveUp();

    // ---- operations of the controls ----
    void miniBack();
    void participantConfirm(int turnCode);
    void toVote();
    void comment();
    void onPlan();
    void onYes();
    void detailReload();
    void onGameSetting();
    void finishDetail();
    void gamePlay();
    void onTweet();
    void onGiveupYes();

    // The state a record is drawn in (FRAME_CODE_*).
    static int frameFor(const Record &detail);
    // The plan confirmation's look for the user record, or 0 when the composer opens at once.
    static int planConfirmLook(const Record &userData);
    // The tweet page for game `gameTypeId` at move `progress`.
    static QUrl tweetAddress(const QString &gameTypeId, int progress);

    QVariantMap fields() const override;

    // The counts are asked for every 30 s while the detail is open. Votes and comments come at
    // the pace of people reading a position and typing, and the time left is shown in minutes:
    // half a minute keeps them fresh enough to follow, at 2 requests a minute per open detail
    // (a thousand open details cost the server some 33 one-row reads a second).
    static constexpr int POLL_MS = 30000;
    // The counts of game `id` came: its counts and time left are redrawn; a move played or an
    // end meanwhile fetches the whole detail again.
    void tellCounts(const QString &id, bool moved);
    const LivePoll &poll() const { return *poll_; }
    // The minutes left at `nowMs` on the steady clock, rounded up as the server rounds them:
    // the seconds left of the answer less what has passed since it came (0 once due).
    static int minutesLeft(const Record &detail, qint64 nowMs);

private:
    // The controls the views draw; made once in the constructor.
    Btn *btn_back_mini_mc;
    Btn *btn_comment_mc;
    Btn *btn_reload_mc;
    Btn *btn_game_setting_mc;
    Btn *btn_game_play_mc;
    Btn *btn_twitter_mc;

    void draw(const Record &detail);
    void showFrame(int frame);
    void openPlanComposer();
    // Shows the minutes left and waits for the moment they change.
    void showTimeLeft(const Record &detail);
    void stopTimeLeft();

    std::unique_ptr<LivePoll> poll_;
    Timers::Id tick_ = 0;
};
