#include "NoticeMc.h"
#include "Zavoni.h"

namespace {
const QString NOTICE_TXT = QStringLiteral("noticeTxt");
}

NoticeMc::NoticeMc(Zavoni *app, QObject *parent) : ShellScreen(app, parent, QStringLiteral("notice_mc")) {
    setDisplayStates(2, 1);
    setText(NOTICE_TXT, QString());
    gotoState(1);
}

void NoticeMc::say(const QString &text) {
    Timers &timers = *app->platform().timers;
    if (timer_)
        timers.cancel(timer_);
    setText(NOTICE_TXT, text);
    display();
    timer_ = timers.singleShot(SHOW_MS, [this] {
        timer_ = 0;
        unDisplay();
    });
}

void NoticeMc::unDisplay() {
    if (timer_)
        app->platform().timers->cancel(timer_);
    timer_ = 0;
    Screen::unDisplay();
}
