#pragma once
#include "ShellScreen.h"

// The top page with its three areas. States 1 hidden, 2 shown.
class TopInformationMc;

class TopPageMc : public ShellScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
public:
    TopPageMc(Zavoni *app, QObject *parent);
    void onVoteShogi();
    void onJoseki();
    void onTopKifu();
    void onHelp();

    TopInformationMc *top_information_mc;

private:
    // Sends a logged-out user to the login form; true when the area may open.
    bool loggedInOrAsk();
};
