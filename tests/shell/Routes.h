#pragma once
// Routes through the shell as a user takes them, from start-up to their end: which screen
// shows at the end and what the header's account control reads. Shared by the navigation
// test and the stage's view test.
#include "TestApp.h"
#include "core/Btn.h"
#include "core/Screen.h"
#include "core/ZavoniConst.h"
#include "shell/LoginFormMc.h"

#include <QStringList>

namespace routes {

// A step is "press <path>", "type <name> <password>" or "answer <body>" (the answer to the
// one outstanding request).
struct Route {
    const char *name;
    bool loggedIn; // start with a stored key and answer the automatic login as "taro"
    QStringList steps;
    QString screen; // the one screen shown at the end
    QString label;  // the account control's label at the end
};

// The guest name the server gives, as it arrives (encoded twice).
inline const char *const GUEST = "%25E3%2582%25B2%25E3%2582%25B9%25E3%2583%2588123";

inline QList<Route> all() {
    const QString close = QString::fromUtf8(ZavoniConst::CLOSE_LABEL);
    const QString toHelp = QStringLiteral("press top_page_mc/btn_help_mc");
    const QString closeHelp = QStringLiteral("press help_mc/btn_close_mini_mc");
    const QString acount = QStringLiteral("press btn_acount_mc");
    return {
        {"help from the top page, closed", true, {toHelp, closeHelp}, "top_page_mc", "taro"},
        {"help from the vote-shogi page, closed",
         true,
         {"press top_page_mc/btn_vote_shogi_mc", "press vote_shogi_page_mc/btn_help_mc", closeHelp},
         "vote_shogi_page_mc",
         "taro"},
        {"help while logged out, closed", false, {acount, toHelp, closeHelp}, "top_page_mc", "-"},
        {"user info over help, closed", true, {toHelp, acount, acount}, "top_page_mc", "taro"},
        {"account change from user info",
         true,
         {toHelp, acount, "press user_info_mc/btn_user_change_mc", "type hanako pass",
          "press login_form_mc/btn_change_acount_mc", "answer name=hanako&key=k1"},
         "top_page_mc",
         "hanako"},
        {"logout then login by name",
         true,
         {"press top_page_mc/btn_vote_shogi_mc", acount, "press user_info_mc/btn_user_change_mc",
          "press login_form_mc/btn_logout_mc", "answer mq=welcome", "type taro pass",
          "press login_form_mc/btn_new_login_mc", "answer lc=1&name=taro&key=k2&lb=0"},
         "top_page_mc",
         "taro"},
        {"guest login at first start",
         false,
         {"press login_form_mc/btn_guest_login_mc",
          QStringLiteral("answer name=%1&key=g1&lb=0").arg(QLatin1String(GUEST))},
         "top_page_mc",
         QString::fromUtf8("ゲスト123")},
        {"guest login from help",
         false,
         {acount, toHelp, acount, "press login_form_mc/btn_guest_login_mc",
          QStringLiteral("answer name=%1&key=g1&lb=0").arg(QLatin1String(GUEST))},
         "top_page_mc",
         QString::fromUtf8("ゲスト123")},
        {"reload in user info",
         true,
         {acount, "press user_info_mc/btn_user_reload_mc", "answer name=taro&key=k1&lb=0"},
         "user_info_mc",
         close},
        {"block release",
         true,
         {toHelp, acount, "press user_info_mc/btn_block_open_mc", "answer bl=0"},
         "top_page_mc",
         "taro"},
    };
}

inline QHash<QString, QString> store(const Route &r) {
    QHash<QString, QString> s = {{QStringLiteral("tutorial_flg"), QStringLiteral("1")}};
    if (r.loggedIn)
        s.insert(QStringLiteral("sessionKey"), QStringLiteral("k1"));
    return s;
}

// Answers the automatic login of a route that starts logged in (blocks set and releasable).
inline bool start(TestApp &t, const Route &r) {
    return !r.loggedIn || t.device.http.answer("name=taro&key=k1&lb=0&bl=1&blr=1");
}

// Runs one step; false when it could not be taken (no such control, nothing to answer).
inline bool step(TestApp &t, const QString &s) {
    const QString what = s.section(u' ', 0, 0);
    const QString rest = s.section(u' ', 1);
    if (what == u"press") {
        const bool acted = t.press(rest);
        // Past the press animation, so that the same control can be pressed again.
        t.device.time.frames(Btn::PRESS_FRAMES);
        return acted;
    }
    if (what == u"type") {
        t->login_form_mc->typed(QStringLiteral("nameTxt"), rest.section(u' ', 0, 0));
        t->login_form_mc->typed(QStringLiteral("passwordTxt"), rest.section(u' ', 1, 1));
        return true;
    }
    if (what == u"answer") {
        // The top page asks for its your-turn count by itself whenever it shows to a logged-in
        // user: that quiet request is answered first, so that the step answers its own.
        FakeHttp &http = t.device.http;
        while (http.answered < http.posts.size() &&
               http.posts[http.answered].url.path().endsWith(QLatin1String("games/turnCount")))
            http.answer("n=0");
        return http.answer(rest.toUtf8());
    }
    return false;
}

// The screens shown, by member name. The login card lies over a screen and is none itself,
// nor are the overlays; the user info panel covers the page it was opened from.
inline QStringList shown(const TestApp &t) {
    static const QStringList notScreens = {"login_form_mc", "effect_mc",      "notice_mc",
                                           "coin_get_mc",   "review_mc",      "marquee_mc",
                                           "wait_mc",       "joseki_page_mc", "input_kifu_page_mc"};
    QStringList out;
    for (const Screen *s : t.app->findChildren<Screen *>(QString(), Qt::FindDirectChildrenOnly))
        if (s->displayFlg && !notScreens.contains(s->objectName()))
            out.append(s->objectName());
    if (out.contains(u"user_info_mc"))
        out = {QStringLiteral("user_info_mc")};
    return out;
}

} // namespace routes
