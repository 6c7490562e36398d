/*
 * Declares the help book's page numbers, its controls and the operations behind them. A page
 * number serves as the screen's state, as the `frame` property the view reads and as the key for
 * showing controls, so these three must stay in step. The jump methods are fixed targets for the
 * private show(), while next() and back() move by one within 2 to 28. The view learns of a page
 * change through `changed`, which show() emits.
 */
#pragma once
#include "ShellScreen.h"
#include "core/Btn.h"

// The help book: state 1 hidden, 2 the contents page, 3 to 28 the pages (`frame`).
class HelpMc : public ShellScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
    Q_PROPERTY(int frame READ currentFrame NOTIFY changed FINAL)
    Q_PROPERTY(Btn *btn_help_acount_mc MEMBER btn_help_acount_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_help_zavoni_mc MEMBER btn_help_zavoni_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_help_shogi_rule_mc MEMBER btn_help_shogi_rule_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_help_rule_mc MEMBER btn_help_rule_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_help_method_mc MEMBER btn_help_method_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_help_standard_mc MEMBER btn_help_standard_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_help_kifu_mc MEMBER btn_help_kifu_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_help_next_mc MEMBER btn_help_next_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_help_back_mc MEMBER btn_help_back_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_replay_tutorial_mc MEMBER btn_replay_tutorial_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_coin_mc MEMBER btn_coin_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_coin_history_mc MEMBER btn_coin_history_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_web_mc MEMBER btn_web_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_bbs_mc MEMBER btn_bbs_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_close_mini_mc MEMBER btn_close_mini_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_back_mini_mc MEMBER btn_back_mini_mc CONSTANT FINAL)
public:
    // The pictures views tell apart: the contents, the pages with controls of their own, and
    // the range of the book's pages.
    enum Page { Contents = 2, FirstPage = 3, AboutPage = 4, LinksPage = 5, LastPage = 28 };
    // Registered so that QML can use the names. The values repeat some of the constants below
    // (AboutPage and HELP_FRAME_ZAVONI are both 4, LinksPage and HELP_FRAME_LINK both 5), so
    // change them together.
    Q_ENUM(Page)
    static constexpr int HELP_COUNT = 27;
    // These numbers go straight to gotoState(), so inserting a page into the book shifts the
    // constants after it. A section runs up to the next start: stepping on from page 18 reaches
    // HELP_FRAME_RULE, 19.
    static constexpr int HELP_FRAME_CONTENTS = 2;
    static constexpr int HELP_FRAME_ACOUNT = 3;
    static constexpr int HELP_FRAME_ZAVONI = 4;
    static constexpr int HELP_FRAME_LINK = 5;
    static constexpr int HELP_FRAME_SHOGIRULE = 13;
    static constexpr int HELP_FRAME_RULE = 19;
    static constexpr int HELP_FRAME_METHOD = 20;
    static constexpr int HELP_FRAME_STANDARD = 26;
    static constexpr int HELP_FRAME_KIFU = 27;

    HelpMc(Zavoni *app, QObject *parent);
    // Opens at the contents and forgets any opener, so a plain opening does not return to a page
    // from an earlier one.
    void display() override;
    void unDisplay() override;
    // Opened from a page (the top page or the vote-shogi page): closing returns to it.
    void displayFrom(Screen *page);
    // Unlike unDisplay(), which only hides the book, this also brings back the page it was opened
    // from.
    void closeMini();

    void acount() { show(HELP_FRAME_ACOUNT); }
    void zavoni() { show(HELP_FRAME_ZAVONI); }
    void link() { show(HELP_FRAME_LINK); }
    void shogiRule() { show(HELP_FRAME_SHOGIRULE); }
    void rule() { show(HELP_FRAME_RULE); }
    void method() { show(HELP_FRAME_METHOD); }
    void onHelpStandard() { show(HELP_FRAME_STANDARD); }
    void onHelpKifu() { show(HELP_FRAME_KIFU); }
    void miniBack() { show(HELP_FRAME_CONTENTS); }
    void next();
    void back();

    void replayTutorial();
    void onCoin();
    void onCoinHistory();
    void onWeb();
    void onBbs();

    int currentFrame() const { return frame; }
    QVariantMap fields() const override;

private:
    // The one way to change page while the book is open; setting `frame` alone would leave the
    // picture, the controls and the view behind.
    void show(int f);

    // Also holds the contents number while the book is hidden, so it does not tell whether the
    // book is open.
    int frame = HELP_FRAME_CONTENTS;
    // The page help was opened from; none when opened otherwise.
    Screen *opener = nullptr;

    // The controls the view draws; made once in the constructor.
    Btn *btn_help_acount_mc;
    Btn *btn_help_zavoni_mc;
    Btn *btn_help_shogi_rule_mc;
    Btn *btn_help_rule_mc;
    Btn *btn_help_method_mc;
    Btn *btn_help_standard_mc;
    Btn *btn_help_kifu_mc;
    Btn *btn_help_next_mc;
    Btn *btn_help_back_mc;
    Btn *btn_replay_tutorial_mc;
    Btn *btn_coin_mc;
    Btn *btn_coin_history_mc;
    Btn *btn_web_mc;
    Btn *btn_bbs_mc;
    Btn *btn_close_mini_mc;
    Btn *btn_back_mini_mc;
};
