#include "ZavoniUtil.h"
#include "ZavoniConst.h"
#include "platform/Stores.h"
#include "platform/Time.h"

namespace {
QString readText(Stores &so, const QString &topic, const QString &name, const QString &fallback) {
    const auto v = so.read(ZavoniUtil::storeName(topic), name);
    return v ? v->toString() : fallback;
}
void writeText(Stores &so, const QString &topic, const QString &name, const QVariant &value) {
    so.write(ZavoniUtil::storeName(topic), name, value);
}
} // namespace

QString ZavoniUtil::storeName(const QString &topic, const char *version) {
    return QLatin1String(ZavoniConst::SO_PREFIX) + topic + QLatin1Char('_') +
           QLatin1String(version ? version : ZavoniConst::VERSION_SO);
}

QString ZavoniUtil::getSessionKeyFromSo(Stores &so) {
    return readText(so, QStringLiteral("session_key"), QStringLiteral("sessionKey"), ZavoniConst::FLG_OFF);
}
void ZavoniUtil::setSessionKeyFromSo(Stores &so, const QString &key) {
    writeText(so, QStringLiteral("session_key"), QStringLiteral("sessionKey"), key);
}

QString ZavoniUtil::getTutorialFlgFromSo(Stores &so) {
    return readText(so, QStringLiteral("tutorial"), QStringLiteral("tutorial_flg"), ZavoniConst::FLG_OFF);
}
void ZavoniUtil::setTutorialFlgFromSo(Stores &so, const QString &flag) {
    writeText(so, QStringLiteral("tutorial"), QStringLiteral("tutorial_flg"), flag);
}

QString ZavoniUtil::getOptionTutorialFlgFromSo(Stores &so, const QString &topic) {
    return readText(so, QStringLiteral("option_tutorial_") + topic, QStringLiteral("tutorial_flg"),
                    ZavoniConst::FLG_OFF);
}
void ZavoniUtil::setOptionTutorialFlgFromSo(Stores &so, const QString &topic, const QString &value) {
    writeText(so, QStringLiteral("option_tutorial_") + topic, QStringLiteral("tutorial_flg"), value);
}

QString ZavoniUtil::getClassFromSo(Stores &so) {
    return readText(so, QStringLiteral("class_id"), QStringLiteral("classId"), ZavoniConst::CLASS_ID_E);
}
void ZavoniUtil::setClassFromSo(Stores &so, const QString &cls) {
    writeText(so, QStringLiteral("class_id"), QStringLiteral("classId"), cls);
}

QString ZavoniUtil::getReviewDisplayFlgFromSo(Stores &so) {
    return readText(so, QStringLiteral("review0"), QStringLiteral("review_flg"), ZavoniConst::FLG_OFF);
}
void ZavoniUtil::setReviewDisplayFlgFromSo(Stores &so) {
    writeText(so, QStringLiteral("review0"), QStringLiteral("review_flg"), QString::fromLatin1(ZavoniConst::FLG_ON));
}

int ZavoniUtil::getSplashSpeedFromSo(Stores &so) {
    const auto v = so.read(storeName(QStringLiteral("splashspeed")), QStringLiteral("splashspeed"));
    bool ok = false;
    const int speed = v ? v->toInt(&ok) : 0;
    return ok ? speed : ZavoniConst::DEFAULT_SPLASH_SPEED;
}
void ZavoniUtil::setSplashSpeedFromSo(Stores &so, int speed) {
    writeText(so, QStringLiteral("splashspeed"), QStringLiteral("splashspeed"), speed);
}

bool ZavoniUtil::hasSessionKey(const QString &stored) {
    return !stored.isEmpty() && stored != u"0";
}

int ZavoniUtil::getMinite(const Clock &clock) {
    return clock.minute();
}

int ZavoniUtil::minutesSince(int now, int t) {
    int m = now;
    if (m < t)
        m += 60;
    return m - t;
}

bool ZavoniUtil::isCacheClearTime(const Clock &clock, int t) {
    return minutesSince(getMinite(clock), t) > ZavoniConst::CACHE_TIME;
}

bool ZavoniUtil::isCacheClearTimeForComment(const Clock &clock, int t) {
    return minutesSince(getMinite(clock), t) > ZavoniConst::CACHE_TIME_COMMENT;
}

int ZavoniUtil::toInt(const QString &s) {
    return s.trimmed().toInt();
}
