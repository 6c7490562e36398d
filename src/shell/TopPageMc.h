#pragma once
#include "ShellScreen.h"
#include "TopInformationMc.h"
#include "core/Btn.h"

// The top page with its three areas. States 1 hidden, 2 shown.
class TopPageMc : public ShellScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
    Q_PROPERTY(TopInformationMc *top_information_mc MEMBER top_information_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_vote_shogi_mc MEMBER btn_vote_shogi_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_joseki_mc MEMBER btn_joseki_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_top_kifu_mc MEMBER btn_top_kifu_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_help_mc MEMBER btn_help_mc CONSTANT FINAL)
public:
    TopPageMc(Zavoni *app, QObject *parent);
    void onVoteShogi();
    void onJoseki();
    void onTopKifu();
    void onHelp();

private:
    TopInformationMc *top_information_mc;
    // The controls the view draws; made once in the constructor.
    Btn *btn_vote_shogi_mc;
    Btn *btn_joseki_mc;
    Btn *btn_top_kifu_mc;
    Btn *btn_help_mc;
    // Sends a logged-out user to the login form; true when the area may open.
    bool loggedInOrAsk();
};
