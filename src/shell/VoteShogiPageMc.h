#pragma once
#include "ShellScreen.h"

// The vote-shogi page: the way into the three game lists and the rankings.
// States 1 hidden, 2 shown.
class VoteShogiPageMc : public ShellScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
public:
    VoteShogiPageMc(Zavoni *app, QObject *parent);
    void display() override;
    void onGameSearch();
    void onUnderGame();
    void onOldGame();
    void onRanking();
    void onHelp();
};
