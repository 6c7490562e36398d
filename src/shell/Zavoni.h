#pragma once
#include "board/MoveList.h"
#include "core/Application.h"
#include "core/Clip.h"
#include "net/ConnectUi.h"
#include "platform/Platform.h"
#include "platform/WebStrip.h"

#include <memory>

class Btn;
class Screen;

class MgrBtnMc;
class MgrConnectMc;
class TopPageMc;
class VoteShogiPageMc;
class JosekiPageMc;
class InputKifuPageMc;
class TutorialMc;
class HelpMc;
class ReviewMc;
class ConfirmMc;
class MarqueeMc;
class WaitMc;
class LoginFormMc;
class UserInfoMc;
class EffectMc;
class NoticeMc;
class CoinGetMc;
class RankingListMc;
class GameListMc;
class UnderGameListMc;
class OldGameListMc;
class VoteFieldMc;
class GameDetailMc;
class PlayFieldMc;
class CommentListMc;
class PlanFieldMc;
class StandardTopMc;
class StandardCategoryMc;
class StandardListMc;
class StandardChallengeMc;
class ErrorStandardGameMc;
class StandardDetailMc;
class StandardDescriptionMc;
class StandardCommentMc;
class KifuTopMc;
class KifuRegistMc;
class ShellData;
class VoteRoom;
class CommentRoom;
class StandardRoom;
class KifuRoom;

// The one root of the client: owns every screen, both managers, the user record, the
// caches, the shared flags and the two web strips. Screens reach one another only
// through it. It is what the transport's common steps show.
class Zavoni : public Clip, public Application, public ConnectUi {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the application object is made by the program")
    Q_PROPERTY(bool touchInput READ touchInput CONSTANT FINAL)
    Q_PROPERTY(WebStrip *infoStrip READ infoStrip CONSTANT FINAL)
    Q_PROPERTY(WebStrip *adStrip READ adStrip CONSTANT FINAL)
    // What the stage and the overlays draw of the application object itself: the header's
    // controls and the account control's label, the loading indicator, and the screens that
    // other views lie beside.
    Q_PROPERTY(Btn *btn_acount_mc MEMBER btn_acount_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_top_mc MEMBER btn_top_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_game_close_mc MEMBER btn_game_close_mc CONSTANT FINAL)
    Q_PROPERTY(QString acountNameTxt READ acountNameTxt NOTIFY acountNameChanged FINAL)
    Q_PROPERTY(Clip *loading_mc MEMBER loading_mc CONSTANT FINAL)
    Q_PROPERTY(LoginFormMc *login_form_mc MEMBER login_form_mc CONSTANT FINAL)
    Q_PROPERTY(CoinGetMc *coin_get_mc MEMBER coin_get_mc CONSTANT FINAL)
    Q_PROPERTY(TutorialMc *tutorial_mc MEMBER tutorial_mc CONSTANT FINAL)
    Q_MOC_INCLUDE("core/Btn.h")
    Q_MOC_INCLUDE("shell/LoginFormMc.h")
    Q_MOC_INCLUDE("shell/CoinGetMc.h")
    Q_MOC_INCLUDE("shell/TutorialMc.h")
    // The move list of the board screen shown last, for the side room of a wide window.
    Q_PROPERTY(MoveListShelf *moveShelf READ moveShelf CONSTANT FINAL)
public:
    // The loading indicator's pictures (loading_mc).
    enum LoadingLook { Idle = 1, Busy = 2 };
    Q_ENUM(LoadingLook)

    explicit Zavoni(const Platform &platform, QObject *parent = nullptr);
    ~Zavoni() override;

    Platform &platform() override { return platform_; }
    bool touchInput() const { return platform_.touchInput; }

    // Makes a control of the control table on `owner`.
    Btn *makeBtn(QObject *owner, const QString &memberName, const QString &className) override;

    // ---- screens and managers (member names as object names) ----
    MgrBtnMc *mgr_btn_mc;
    MgrConnectMc *mgr_connect_mc;
    TopPageMc *top_page_mc;
    VoteShogiPageMc *vote_shogi_page_mc;
    JosekiPageMc *joseki_page_mc;
    InputKifuPageMc *input_kifu_page_mc;
    TutorialMc *tutorial_mc;
    HelpMc *help_mc;
    ReviewMc *review_mc;
    ConfirmMc *confirm_mc;
    MarqueeMc *marquee_mc;
    WaitMc *wait_mc;
    LoginFormMc *login_form_mc;
    UserInfoMc *user_info_mc;
    EffectMc *effect_mc;
    NoticeMc *notice_mc;
    CoinGetMc *coin_get_mc;
    RankingListMc *ranking_list_mc;
    GameListMc *game_list_mc;
    UnderGameListMc *under_game_list_mc;
    OldGameListMc *old_game_list_mc;
    VoteFieldMc *vote_field_mc;
    GameDetailMc *game_detail_mc;
    PlayFieldMc *play_field_mc;
    CommentListMc *comment_list_mc;
    PlanFieldMc *plan_field_mc;
    StandardTopMc *standard_top_mc;
    StandardCategoryMc *standard_category_mc;
    StandardListMc *standard_list_mc;
    StandardChallengeMc *standard_challenge_mc;
    ErrorStandardGameMc *error_standard_game_mc;
    StandardDetailMc *standard_detail_mc;
    StandardDescriptionMc *standard_description_mc;
    StandardCommentMc *standard_comment_mc;
    KifuTopMc *kifu_top_mc;
    KifuRegistMc *kifu_regist_mc;
    Clip *loading_mc;
    Btn *btn_acount_mc;
    Btn *btn_top_mc;
    Btn *btn_game_close_mc;

    // ---- shared flags ----
    bool infoJumpFlg = false;
    bool adJumpFlg = false;
    QUrl infoUrl;
    QUrl url;

    // ---- start-up and window manager ----
    void first();
    void displayTop() override;
    void unDisplayWindowA() override;
    void unDisplayWindowTop();
    void displayWindowTop();
    // After a screen closed: the top page when no screen is left, and the information strip
    // over the top page when it stands alone.
    void settleWindows();
    // The screens on the stage now (not the cards and overlays that lie over them).
    QList<Screen *> shownScreens() const;
    void logout() override;
    bool isGuest() const;
    void exeUpClass(const QString &cls);
    void onHelp();
    void onCoin() override;
    void displayReview() override;
    void onRewardCoin();
    void showEffect(int code, const QString &text) override;
    void wait(int ms, std::function<void()> callback) override;
    void displayVoteShogiPage() override;
    void gameUnit(const QString &gameTypeId) override;
    void openCommentList(const QString &gameTypeId, int userTurnCode) override;
    void openPlanComposer(const QString &gameTypeId, const QString &handCode) override;
    void openCommentListAfterPlan(const QString &gameTypeId) override;
    CommentDoor &comments() override;
    void confirmKifuImport(std::function<void()> yes) override;
    void sendStandardComment(int standardTypeId, const QString &text, int progress) override;
    void setAcountLabel(const QString &name);
    // The account control's label: the user's name, or the close label while the user info
    // panel is open.
    QString acountNameTxt() const;

    // ---- web strips ----
    void displayInfo() override;
    void displayInfoAfter();
    void unDisplayInfo() override;
    void displayAd() override;
    void displayAdTop();
    void displayAdAfter();
    void unDisplayAd() override;
    WebStrip *infoStrip() const { return infoStrip_; }
    WebStrip *adStrip() const { return adStrip_; }
    MoveListShelf *moveShelf() const { return moveShelf_; }

    // ---- user record and caches ----
    // The shell's own data: the rankings, and what its messages tell its screens.
    ShellData &shellData() { return *shellData_; }
    void formatData();
    void formatUserData();
    void formatConnectData();
    void exeCacheClear() override;
    void exeCacheClearForComment() override;
    bool loginFlg() const override;
    void setLoginFlg(bool on);

    // ---- what the transport's common steps show ----
    void showLoading(bool on) override;
    void showEffect(int code) override;
    void showMarquee(const QString &text) override;
    void offerLogin(bool relogin) override;

    // Opens an address in the system browser (http and https only).
    bool openBrowser(const QUrl &address) override;
    void showNotice(const QString &text) override;
    // A key from the keyboard: the topmost screen that takes keys presses the control it binds
    // to that key (Qt::Key). False when nothing acted.
    Q_INVOKABLE bool keyPress(int key);

    QVariantMap fields() const override;

    // The screens that have a view, in drawing order: {mc, url} for the stage.
    Q_INVOKABLE QVariantList views() const;

signals:
    // Asked to quit by the header's close control.
    void quitRequested();
    // The account control's texts changed.
    void acountNameChanged();

private:
    // Passes the shell's data signals to the screens that draw them.
    void listen();
    bool stripNavigation(WebStrip *strip, const QUrl &own, bool &jumpFlg, void (Zavoni::*reload)(), const QUrl &to);

    // How the window rules treat a screen: closed by unDisplayWindowA, and counted among the
    // screens on the stage (shownScreens, which settleWindows reads).
    enum WindowRule { ClosesWithSet = 1, CountsAsShown = 2 };
    struct Window {
        Screen *screen;
        int rules;
    };
    QList<Window> windows_;

    Platform platform_;
    ShellData *shellData_;
    std::unique_ptr<VoteRoom> vote_;
    std::unique_ptr<CommentRoom> comment_;
    std::unique_ptr<StandardRoom> standard_;
    std::unique_ptr<KifuRoom> kifu_;
    WebStrip *infoStrip_;
    WebStrip *adStrip_;
    MoveListShelf *moveShelf_;
};
