#pragma once
#include "ShellScreen.h"
#include "core/Btn.h"

#include <functional>

// The question the shell asks before a tap would lose something for good or make something
// that stays: quitting, a guest's logout (the guest account cannot be reached again), leaving
// the tutorial, a new record made from the clipboard. It lies over every
// screen; its state is the question (1 hidden). Yes runs what was asked about, no closes it.
class ConfirmMc : public ShellScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
    Q_PROPERTY(Btn *btn_yes_mc MEMBER btn_yes_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_no_mc MEMBER btn_no_mc CONSTANT FINAL)
public:
    enum Question { Hidden = 1, Quit = 2, GuestLogout = 3, SkipTutorial = 4, ImportKifu = 5 };
    Q_ENUM(Question)

    ConfirmMc(Zavoni *app, QObject *parent);

    // Shows the question; `then` runs on yes. Asked again while it shows, the newer one stands.
    void ask(Question q, std::function<void()> then);
    void yes();
    void no();
    void unDisplay() override;

private:
    // The controls the view draws; made once in the constructor.
    Btn *btn_yes_mc;
    Btn *btn_no_mc;
    std::function<void()> then_;
};
