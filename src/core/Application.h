#pragma once
#include "ClientData.h"
#include "CommentDoor.h"

#include <QString>
#include <functional>

class Btn;
class QObject;
class QUrl;
struct Platform;

// The application object as a screen of any room sees it: the device, the user record and the
// caches, the flags that several rooms share, the controls, and what the subsystem rooms ask of
// the shell. The shell's application object implements it; the subsystem rooms reach the shell
// and one another only through what is declared here, so that they build and test below the
// shell.
class Application : public ClientData {
public:
    virtual Platform &platform() = 0;
    // Makes a control of the control table on `owner`.
    virtual Btn *makeBtn(QObject *owner, const QString &memberName, const QString &className) = 0;

    // ---- flags that several rooms share ----
    // Set while the top page has been shown since the last request went out: answers that
    // come in then fill their caches and draw nothing.
    bool topDisplayFlg = false;
    // The game list the user came from (WATCH_GAME_LIST_CODE_*).
    int watchGameListCode = 0;
    QString blockReleasable = QStringLiteral("0");
    // The step delay of a standard's automatic play in milliseconds, read from the device at
    // start-up and changed by the standard detail's speed controls.
    int splashSpeed = 700;

    // ---- the shell's window set, strips and overlays ----
    // Closes every screen of the window set.
    virtual void unDisplayWindowA() = 0;
    virtual void displayInfo() = 0;
    virtual void displayAd() = 0;
    virtual void unDisplayAd() = 0;
    virtual void unDisplayInfo() = 0;
    // Plays an effect notice (EFFECT_*); `text` is the vote text of EFFECT_VOTE_MAIN.
    virtual void showEffect(int code, const QString &text) = 0;
    // A one-shot pause on the shell's wait clip; a new wait replaces a pending one.
    virtual void wait(int ms, std::function<void()> callback) = 0;
    // Opens an address in the system browser (http and https only).
    virtual bool openBrowser(const QUrl &address) = 0;
    // A short line over the stage that hides by itself ("コピーしました").
    virtual void showNotice(const QString &text) = 0;
    // Empties the expiring caches when the ten minutes have passed.
    virtual void exeCacheClear() = 0;
    // Empties the comment pages and clears writeFlg when a minute has passed since cacheTime.
    virtual void exeCacheClearForComment() = 0;
    // The coin panel.
    virtual void onCoin() = 0;
    // The one-time prompt to review the app; it shows at most once on a device.
    virtual void displayReview() = 0;

    // ---- what the vote games ask of the comment room ----
    // The comment list of a game, for the user's side in it; the shell closes the game
    // detail when it opens the list.
    virtual void openCommentList(const QString &gameTypeId, int userTurnCode) = 0;
    // The plan composer over the game detail, which stays open beneath it; `handCode` is the
    // game's last move.
    virtual void openPlanComposer(const QString &gameTypeId, const QString &handCode) = 0;

    // ---- what the comment room asks of the vote games ----
    // A plan was posted: sets the game detail's game without fetching it and opens the comment
    // list of that game for the user's side in it, as the detail holds it.
    virtual void openCommentListAfterPlan(const QString &gameTypeId) = 0;

    // ---- what the standards ask of the comment room ----
    virtual CommentDoor &comments() = 0;
    // The question before a record read from the clipboard becomes a new record; `yes` runs
    // when the user confirms.
    virtual void confirmKifuImport(std::function<void()> yes) = 0;

    // ---- what the comment room asks of the standards ----
    // The write pop-up's yes in standard mode.
    virtual void sendStandardComment(int standardTypeId, const QString &text, int progress) = 0;

    // ---- navigation between rooms ----
    // The top page, with its strips.
    virtual void displayTop() = 0;
    // The vote-shogi page, where the game lists are chosen.
    virtual void displayVoteShogiPage() = 0;
    // Closes the window set and opens the detail of a vote game.
    virtual void gameUnit(const QString &gameTypeId) = 0;

protected:
    ~Application() = default;
};
