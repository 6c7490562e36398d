#include "TutorialMc.h"
#include "ConfirmMc.h"
#include "MgrBtnMc.h"
#include "Zavoni.h"
#include "platform/Time.h"

namespace {
const ControlRow FOCUS_ROW{"FocusMc", Press::None, Guard::None};
const ControlRow SKIP_ROW{"BtnSkipTutorialMc", Press::State2, Guard::None};
} // namespace

FocusMc::FocusMc(Zavoni *app, QObject *parent)
    : Btn(parent, QStringLiteral("focus_mc"), FOCUS_ROW, app->platform().frames) {
    onPress([this, app] {
        gotoState(PRESS_FIRST);
        app->mgr_btn_mc->tutorialFocus();
    });
    if (FrameTicker *ticker = app->platform().frames)
        connect(ticker, &FrameTicker::frame, this, &FocusMc::onFrame);
}

void FocusMc::onFrame() {
    if (!reachable())
        return;
    const int s = state();
    if (s >= PRESS_FIRST)
        gotoState(s >= PRESS_LAST ? 1 : s + 1);
    else
        gotoState(s >= LOOP_FRAMES ? 1 : s + 1);
}

TutorialMc::TutorialMc(Zavoni *app, QObject *parent) : ShellScreen(app, parent, QStringLiteral("tutorial_mc")) {
    setDisplayStates(2, 1);
    focus_mc = new FocusMc(app, this);
    btn_skip_tutorial_mc = new Btn(this, QStringLiteral("btn_skip_tutorial_mc"), SKIP_ROW, app->platform().frames);
    btn_skip_tutorial_mc->onPress([this] { skip(); });
}

void TutorialMc::skip() {
    Zavoni *a = app;
    a->confirm_mc->ask(ConfirmMc::SkipTutorial, [a] { a->mgr_btn_mc->endTutorial(); });
}

void TutorialMc::next() {
    gotoState(step + 1);
}

QVariantMap TutorialMc::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("step"), step);
    return f;
}
