#pragma once
#include "ShellScreen.h"
#include "core/Btn.h"

// The vote-shogi page: the way into the three game lists and the rankings.
// States 1 hidden, 2 shown.
class VoteShogiPageMc : public ShellScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
    Q_PROPERTY(Btn *btn_game_search_mc MEMBER btn_game_search_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_under_game_mc MEMBER btn_under_game_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_old_game_mc MEMBER btn_old_game_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_ranking_mc MEMBER btn_ranking_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_help_mc MEMBER btn_help_mc CONSTANT FINAL)
public:
    VoteShogiPageMc(Zavoni *app, QObject *parent);
    void display() override;
    void onGameSearch();
    void onUnderGame();
    void onOldGame();
    void onRanking();
    void onHelp();

private:
    // The controls the view draws; made once in the constructor.
    Btn *btn_game_search_mc;
    Btn *btn_under_game_mc;
    Btn *btn_old_game_mc;
    Btn *btn_ranking_mc;
    Btn *btn_help_mc;
};
