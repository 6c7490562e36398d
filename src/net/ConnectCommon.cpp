#include "ConnectCommon.h"
#include "ConnectUi.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "platform/Platform.h"

#include "BuildSettings.h"

namespace {
const QString ERROR = QLatin1String(proto::answer::ERROR);
const QString MQ = QLatin1String(proto::answer::MARQUEE);
const QString SESSION_KEY = QLatin1String(proto::form::SESSION_KEY);
const QString GAME_ID = QLatin1String(proto::form::GAME_ID);
} // namespace

ConnectCommon::ConnectCommon(QObject *parent, Platform &platform, ConnectUi &ui)
    : QObject(parent), platform_(platform), ui_(ui), con(platform.random) {}

QString ConnectCommon::address() const {
    const QString &set = platform_.address;
    return set.isEmpty() ? QString::fromUtf8(BuildSettings::ADDRESS) : set;
}

void ConnectCommon::send(const ConnectPath &path, const Form &fields, Tell tell) {
    connectCommonRequest();
    Form form = fields;
    switch (path.sessionKey) {
    case ConnectPath::SessionKey::Stored:
        // Read at this moment: a key stored by an answer that just came is the one to send.
        form.add(SESSION_KEY, ZavoniUtil::getSessionKeyFromSo(*platform_.stores));
        break;
    case ConnectPath::SessionKey::Empty:
        form.add(SESSION_KEY, QString());
        break;
    case ConnectPath::SessionKey::Absent:
        break;
    }
    form.add(GAME_ID, proto::GAME_ID);
    con.request(
        *platform_.http, address() + QString::fromLatin1(path.path),
        [this, tell = std::move(tell)](const Record &answer) {
            connectCommonResponse(answer);
            tell(answer);
        },
        form, [this](VellConnector::Failure failure) { connectFailed(failure); });
}

void ConnectCommon::connectCommonRequest() {
    loadingFlg = true;
    ui_.showLoading(true);
    Timers &timers = *platform_.timers;
    // A timer already running goes on: the first request's time-out covers the second.
    if (connectTimer && timers.active(connectTimer))
        return;
    connectTimer = timers.singleShot(CONNECT_TIMEOUT_MS, [this] {
        connectTimer = 0;
        connectTimeout();
    });
}

void ConnectCommon::connectCommonResponse(const Record &answer) {
    loadingFlg = false;
    sessionError(answer);
    serverError(answer);
    ui_.showLoading(false);
    if (connectTimer) {
        platform_.timers->cancel(connectTimer);
        connectTimer = 0;
    }
    if (const auto mq = answer.constFind(MQ); mq != answer.constEnd())
        ui_.showMarquee(*mq);
}

void ConnectCommon::sessionError(const Record &answer) {
    if (answer.contains(ERROR) && ZavoniUtil::toInt(answer.value(ERROR)) == proto::ERROR_SESSION) {
        ui_.showEffect(ZavoniConst::EFFECT_ERROR_SESSION);
        ui_.logout();
    }
}

void ConnectCommon::serverError(const Record &answer) {
    if (answer.contains(ERROR) && ZavoniUtil::toInt(answer.value(ERROR)) == proto::ERROR_SERVER)
        ui_.showEffect(ZavoniConst::EFFECT_ERROR_SERVER);
}

void ConnectCommon::connectTimeout() {
    stopWaiting(ZavoniConst::EFFECT_TIMEOUT);
}

void ConnectCommon::connectFailed(VellConnector::Failure failure) {
    loadingFlg = false;
    stopWaiting(failure == VellConnector::Failure::Unreachable ? ZavoniConst::EFFECT_UNREACHABLE
                                                               : ZavoniConst::EFFECT_ERROR_SERVER);
}

void ConnectCommon::stopWaiting(int effect) {
    ui_.showLoading(false);
    ui_.showEffect(effect);
    if (connectTimer) {
        platform_.timers->cancel(connectTimer);
        connectTimer = 0;
    }
    if (ui_.loginFlg())
        return;
    ui_.offerLogin(ZavoniUtil::hasSessionKey(ZavoniUtil::getSessionKeyFromSo(*platform_.stores)));
}
