#include "MgrConnectMc.h"
#include "EffectMc.h"
#include "LoginFormMc.h"
#include "NoticeMc.h"
#include "ShellData.h"
#include "UserFields.h"
#include "UserInfoMc.h"
#include "Zavoni.h"
#include "core/AnswerNumbers.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"

namespace {
const QString ERROR = QLatin1String(proto::answer::ERROR);
const QString NAME = QLatin1String(proto::form::NAME);
const QString PASSWORD = QLatin1String(proto::form::PASSWORD);

const QString LOGIN_CODE_LOGIN = QLatin1String(proto::login::LOGIN_CODE_LOGIN);
const QString LOGIN_CODE_NEW = QLatin1String(proto::login::LOGIN_CODE_NEW);
const QString LOGIN_CODE_MISS = QLatin1String(proto::login::LOGIN_CODE_MISS);

bool has(const Record &a, const char *key) {
    return a.contains(QString::fromLatin1(key));
}
QString get(const Record &a, const char *key) {
    return a.value(QString::fromLatin1(key));
}
bool is(const Record &a, const char *key, const char *value) {
    const auto it = a.constFind(QString::fromLatin1(key));
    return it != a.constEnd() && *it == QLatin1String(value);
}
constexpr auto NOTICE_REFUSED = "ただいまログインを受け付けられません。しばらくしてからもう一度お試しください。";

// The server turns logins away for a while after many wrong passwords, while it is busy
// checking others, and after many new accounts from one address: the form stays as it was,
// and the user is told to try again later.
void sayIfRefused(Zavoni *app, const Record &answer) {
    if (ZavoniUtil::toInt(answer.value(ERROR)) == proto::ERROR_REFUSED)
        app->notice_mc->say(QString::fromUtf8(NOTICE_REFUSED));
}

} // namespace

MgrConnectMc::MgrConnectMc(Zavoni *app) : ConnectCommon(app, app->platform(), *app), app(app) {
    setObjectName(QStringLiteral("mgr_connect_mc"));
}

// ---- account, user and ranking messages ---------------------------------------------

void MgrConnectMc::guestLogin() {
    send(ConnectPaths::URL_GUEST_LOGIN, Form(), this, &MgrConnectMc::tellGuestLogin);
}

void MgrConnectMc::autoLogin() {
    send(ConnectPaths::URL_AUTO_LOGIN, Form(), this, &MgrConnectMc::tellAutoLogin);
}

void MgrConnectMc::reAutoLogin() {
    send(ConnectPaths::URL_AUTO_LOGIN, Form(), this, &MgrConnectMc::tellReAutoLogin);
}

void MgrConnectMc::newLogin(const QString &name, const QString &password) {
    send(ConnectPaths::URL_NEW_LOGIN,
         Form().add(NAME, FormCodec::encodeText(name)).add(PASSWORD, FormCodec::encodeText(password)), this,
         &MgrConnectMc::tellNewLogin);
}

void MgrConnectMc::yesLogin(const QString &name, const QString &password) {
    send(ConnectPaths::URL_YES_LOGIN,
         Form().add(NAME, FormCodec::encodeText(name)).add(PASSWORD, FormCodec::encodeText(password)), this,
         &MgrConnectMc::tellYesLogin);
}

void MgrConnectMc::changeAcount(const QString &name, const QString &password) {
    send(ConnectPaths::URL_CHANGE_ACOUNT,
         Form().add(NAME, FormCodec::encodeText(name)).add(PASSWORD, FormCodec::encodeText(password)), this,
         &MgrConnectMc::tellChangeAcount);
}

void MgrConnectMc::blockOpen() {
    send(ConnectPaths::URL_BLOCK_OPEN, Form(), this, &MgrConnectMc::tellBlockOpen);
}

void MgrConnectMc::logoutSession() {
    send(ConnectPaths::URL_LOGOUT, Form(), [](const Record &) {});
}

void MgrConnectMc::ranking(int rankCode, int page) {
    send(ConnectPaths::URL_RANKING,
         Form().add(QLatin1String(proto::form::RANK_CODE), rankCode).add(QLatin1String(proto::form::PAGE), page), this,
         &MgrConnectMc::tellRanking);
}

void MgrConnectMc::saveUserData(const Record &answer) {
    for (const UserField &f : USER_FIELDS) {
        if (!f.answer)
            continue;
        const auto it = answer.constFind(QString::fromLatin1(f.answer));
        if (it == answer.constEnd())
            continue;
        const QString key = QString::fromLatin1(f.key);
        app->userData.insert(key, f.decoded ? FormCodec::decodeText(*it) : *it);
        if (key == u"sessionKey") {
            app->setLoginFlg(true);
            ZavoniUtil::setSessionKeyFromSo(*app->platform().stores, *it);
        }
    }
}

namespace {
// The header label follows the login answer's name; an answer without one leaves it. While
// the user info panel is open the label is the panel's close control and stays so.
void setLabel(Zavoni *app, const Record &answer) {
    if (app->user_info_mc->displayFlg)
        return;
    const auto it = answer.constFind(NAME);
    if (it != answer.constEnd())
        app->setAcountLabel(FormCodec::decodeText(*it));
}

// The bonus notice of an automatic login that carries "lb" 1: the streak bonus with "lbs" 1.
int loginBonusEffect(const Record &answer) {
    return is(answer, proto::login::BONUS_SECOND, "1") ? ZavoniConst::EFFECT_LOGIN_BONUS2
                                                       : ZavoniConst::EFFECT_LOGIN_BONUS;
}

// What only the automatic logins carry: whether blocks may be released, and the class.
void takeAutoLoginFlags(Zavoni *app, const Record &answer) {
    if (has(answer, proto::login::BLOCK_RELEASABLE))
        app->blockReleasable = get(answer, proto::login::BLOCK_RELEASABLE);
    if (has(answer, proto::user::CLASS))
        app->exeUpClass(get(answer, proto::user::CLASS));
}
} // namespace

void MgrConnectMc::tellGuestLogin(const Record &answer) {
    if (answer.contains(ERROR)) {
        sayIfRefused(app, answer);
        return;
    }
    setLabel(app, answer);
    saveUserData(answer);
    app->unDisplayWindowA();
    app->settleWindows();
    app->effect_mc->setCode(ZavoniConst::EFFECT_LOGIN);
}

void MgrConnectMc::tellAutoLogin(const Record &answer) {
    if (answer.contains(ERROR))
        return;
    setLabel(app, answer);
    saveUserData(answer);
    app->unDisplayWindowA();
    app->settleWindows();
    if (is(answer, proto::login::BONUS, "0"))
        app->effect_mc->setCode(ZavoniConst::EFFECT_LOGIN);
    else if (is(answer, proto::login::BONUS, "1"))
        app->effect_mc->setCode(loginBonusEffect(answer));
    takeAutoLoginFlags(app, answer);
}

void MgrConnectMc::tellReAutoLogin(const Record &answer) {
    if (answer.contains(ERROR))
        return;
    setLabel(app, answer);
    saveUserData(answer);
    if (is(answer, proto::login::BONUS, "1"))
        app->effect_mc->setCode(loginBonusEffect(answer));
    takeAutoLoginFlags(app, answer);
    emit app->shellData().userReloaded();
}

void MgrConnectMc::tellNewLogin(const Record &answer) {
    if (answer.contains(ERROR)) {
        sayIfRefused(app, answer);
        return;
    }
    const QString lc = get(answer, proto::login::LOGIN_CODE);
    if (lc == LOGIN_CODE_LOGIN) {
        setLabel(app, answer);
        saveUserData(answer);
        app->login_form_mc->forgetPassword();
        app->unDisplayWindowA();
        app->settleWindows();
        if (is(answer, proto::login::BONUS, "0"))
            app->effect_mc->setCode(ZavoniConst::EFFECT_LOGIN);
        else if (is(answer, proto::login::BONUS, "1"))
            app->effect_mc->setCode(ZavoniConst::EFFECT_LOGIN_BONUS);
    } else if (lc == LOGIN_CODE_NEW) {
        app->login_form_mc->displayYesNo();
    } else if (lc == LOGIN_CODE_MISS) {
        app->login_form_mc->displayLoginError2();
    }
}

void MgrConnectMc::tellYesLogin(const Record &answer) {
    if (answer.contains(ERROR)) {
        sayIfRefused(app, answer);
        return;
    }
    const QString lc = get(answer, proto::login::LOGIN_CODE);
    if (lc == LOGIN_CODE_NEW) {
        setLabel(app, answer);
        saveUserData(answer);
        app->login_form_mc->forgetPassword();
        app->unDisplayWindowA();
        app->settleWindows();
        app->effect_mc->setCode(ZavoniConst::EFFECT_LOGIN);
    } else if (lc == LOGIN_CODE_LOGIN || lc == LOGIN_CODE_MISS) {
        app->login_form_mc->displayLoginError2();
    }
}

void MgrConnectMc::tellChangeAcount(const Record &answer) {
    if (answer.contains(ERROR)) {
        sayIfRefused(app, answer);
        return;
    }
    if (is(answer, proto::login::NAME_TAKEN, "1")) {
        app->login_form_mc->displayChangeError2();
        return;
    }
    setLabel(app, answer);
    saveUserData(answer);
    // The personal records belong to the account that was.
    app->userKifu.clear();
    app->userKifuDetail.clear();
    app->login_form_mc->forgetPassword();
    app->login_form_mc->unDisplay();
    app->settleWindows();
    app->effect_mc->setCode(ZavoniConst::EFFECT_CHANGE_ACOUNT);
}

void MgrConnectMc::tellBlockOpen(const Record &answer) {
    if (answer.contains(ERROR) || app->topDisplayFlg)
        return;
    app->blockReleasable = QStringLiteral("0");
    emit app->shellData().blocksReleased();
}

void MgrConnectMc::tellRanking(const Record &answer) {
    if (answer.contains(ERROR) || !has(answer, proto::ranking::PAGE))
        return;
    // A page that is not a page number would write rows before the first slot, or past the
    // largest int.
    const int pg = AnswerNumbers::bounded(get(answer, proto::ranking::PAGE), 1, AnswerNumbers::MOST_PAGES).value_or(0);
    if (pg < 1)
        return;
    ShellData &data = app->shellData();
    Rows &cache = ZavoniUtil::toInt(get(answer, proto::ranking::RANK_CODE)) == 1 ? data.rateRankingListData
                                                                                 : data.winRankingListData;
    const int per = ZavoniConst::PER_PAGE_RANKINGLIST;
    for (int i = 1; i <= per; ++i) {
        const QString n = QString::number(i);
        Record row;
        // A field the answer lacks stays absent in the row.
        const auto copy = [&](const QString &from, const char *to, bool decode) {
            const auto it = answer.constFind(from);
            if (it != answer.constEnd())
                row.insert(QString::fromLatin1(to), decode ? FormCodec::decodeText(*it) : *it);
        };
        copy(QLatin1String(proto::ranking::RANK) + n, "rank", false);
        copy(QLatin1String(proto::ranking::NAME) + n, "name", true);
        copy(QLatin1String(proto::ranking::POINTS) + n, "point", false);
        copy(QLatin1String(proto::ranking::MINE) + n, "mineFlg", false);
        cache.rows.insert((pg - 1) * per + i, row);
    }
    for (const char *key : {proto::ranking::PAGES, proto::ranking::MY_PAGE, proto::ranking::DATE})
        if (has(answer, key))
            cache.info.insert(QString::fromLatin1(key), get(answer, key));
    emit data.rankingStored(pg);
}
