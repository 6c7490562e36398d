/*
 * Keeps one pending callback beside the question shown; yes runs it, and closing in any way drops
 * it.
 */
#include "ConfirmMc.h"
#include "core/Btn.h"

ConfirmMc::ConfirmMc(Zavoni *app, QObject *parent) : ShellScreen(app, parent, QStringLiteral("confirm_mc")) {
    setDisplayStates(0, Hidden);
    gotoState(Hidden);
    btn_yes_mc = addBtn("BtnYesMc", [this] { yes(); });
    btn_no_mc = addBtn("BtnNoMc", [this] { no(); });
    bindKey(Qt::Key_Escape, btn_no_mc);
}

void ConfirmMc::ask(Question q, std::function<void()> then) {
    then_ = std::move(then);
    gotoState(q);
    display();
}

void ConfirmMc::yes() {
    // Closed first: what runs may show another screen, or ask again.
    const auto then = std::move(then_);
    // Clears then_, so the callback must already be in the local; clearing after the call would
    // drop a question it asked.
    unDisplay();
    if (then)
        then();
}

void ConfirmMc::no() {
    unDisplay();
}

void ConfirmMc::unDisplay() {
    then_ = {};
    ShellScreen::unDisplay();
}
