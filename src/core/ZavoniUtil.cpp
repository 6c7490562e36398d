#include "ZavoniUtil.h"
#include "ZavoniConst.h"
#include "platform/Stores.h"
#include "platform/Time.h"

namespace {
// One named value of the device: its store is storeName(topic), or storeName(topic + the
// caller's topic) for the per-topic hint flags, and inside it the value sits under `value`.
struct StoreValue {
    const char *topic;
    const char *value;
    QVariant fallback;             // read when the value is absent
    const char *written = nullptr; // the setter always writes this text
    bool perTopic = false;
    bool number() const { return fallback.typeId() == QMetaType::Int; }
};

const StoreValue SESSION_KEY{"session_key", "sessionKey", QString::fromLatin1(ZavoniConst::FLG_OFF)};
const StoreValue TUTORIAL{"tutorial", "tutorial_flg", QString::fromLatin1(ZavoniConst::FLG_OFF)};
const StoreValue OPTION_TUTORIAL{"option_tutorial_", "tutorial_flg", QString::fromLatin1(ZavoniConst::FLG_OFF), nullptr,
                                 true};
const StoreValue CLASS_ID{"class_id", "classId", QString::fromLatin1(ZavoniConst::CLASS_ID_E)};
const StoreValue REVIEW{"review0", "review_flg", QString::fromLatin1(ZavoniConst::FLG_OFF), ZavoniConst::FLG_ON};
const StoreValue SPLASH_SPEED{"splashspeed", "splashspeed", ZavoniConst::DEFAULT_SPLASH_SPEED};

const StoreValue *const STORE_VALUES[] = {&SESSION_KEY, &TUTORIAL, &OPTION_TUTORIAL, &CLASS_ID, &REVIEW, &SPLASH_SPEED};

QString storeOf(const StoreValue &v, const QString &topic) {
    return ZavoniUtil::storeName(QLatin1String(v.topic) + topic);
}

QVariant readValue(Stores &so, const StoreValue &v, const QString &topic = {}) {
    const auto got = so.read(storeOf(v, topic), QLatin1String(v.value));
    if (!v.number())
        return got ? got->toString() : v.fallback;
    bool ok = false;
    const int n = got ? got->toInt(&ok) : 0;
    return ok ? QVariant(n) : v.fallback;
}

void writeValue(Stores &so, const StoreValue &v, const QVariant &value, const QString &topic = {}) {
    so.write(storeOf(v, topic), QLatin1String(v.value), v.written ? QVariant(QString::fromLatin1(v.written)) : value);
}

// The value a driver or fixture name stands for, and the topic that the name carries.
const StoreValue *named(const QString &name, QString &topic) {
    for (const StoreValue *v : STORE_VALUES) {
        if (v->perTopic && name.startsWith(QLatin1String(v->topic))) {
            topic = name.mid(qsizetype(qstrlen(v->topic)));
            return v;
        }
        if (!v->perTopic && name == QLatin1String(v->value))
            return v;
    }
    return nullptr;
}
} // namespace

QString ZavoniUtil::storeName(const QString &topic, const char *version) {
    return QLatin1String(ZavoniConst::SO_PREFIX) + topic + QLatin1Char('_') +
           QLatin1String(version ? version : ZavoniConst::VERSION_SO);
}

QString ZavoniUtil::getSessionKeyFromSo(Stores &so) {
    return readValue(so, SESSION_KEY).toString();
}
void ZavoniUtil::setSessionKeyFromSo(Stores &so, const QString &key) {
    writeValue(so, SESSION_KEY, key);
}

QString ZavoniUtil::getTutorialFlgFromSo(Stores &so) {
    return readValue(so, TUTORIAL).toString();
}
void ZavoniUtil::setTutorialFlgFromSo(Stores &so, const QString &flag) {
    writeValue(so, TUTORIAL, flag);
}

QString ZavoniUtil::getOptionTutorialFlgFromSo(Stores &so, const QString &topic) {
    return readValue(so, OPTION_TUTORIAL, topic).toString();
}
void ZavoniUtil::setOptionTutorialFlgFromSo(Stores &so, const QString &topic, const QString &value) {
    writeValue(so, OPTION_TUTORIAL, value, topic);
}

QString ZavoniUtil::getClassFromSo(Stores &so) {
    return readValue(so, CLASS_ID).toString();
}
void ZavoniUtil::setClassFromSo(Stores &so, const QString &cls) {
    writeValue(so, CLASS_ID, cls);
}

QString ZavoniUtil::getReviewDisplayFlgFromSo(Stores &so) {
    return readValue(so, REVIEW).toString();
}
void ZavoniUtil::setReviewDisplayFlgFromSo(Stores &so) {
    writeValue(so, REVIEW, QVariant());
}

int ZavoniUtil::getSplashSpeedFromSo(Stores &so) {
    return readValue(so, SPLASH_SPEED).toInt();
}
void ZavoniUtil::setSplashSpeedFromSo(Stores &so, int speed) {
    writeValue(so, SPLASH_SPEED, speed);
}

QVariant ZavoniUtil::getNamedValueFromSo(Stores &so, const QString &name) {
    QString topic;
    const StoreValue *v = named(name, topic);
    return v ? readValue(so, *v, topic) : QVariant();
}

bool ZavoniUtil::setNamedValueFromSo(Stores &so, const QString &name, const QString &value) {
    QString topic;
    const StoreValue *v = named(name, topic);
    if (!v)
        return false;
    writeValue(so, *v, v->number() ? QVariant(value.toInt()) : QVariant(value), topic);
    return true;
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
