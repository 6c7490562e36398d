#pragma once
#include "core/ShogiQt.h"

#include <QString>
#include <QVariant>

class Stores;
class Clock;

// Shared functions. The store functions open the device store at every call, so a value
// written by one screen is seen at once by the next reader. The position and move functions
// come from the position library.
struct ZavoniUtil : ShogiQtUtil {
    // "vellworks_zavoni_" + topic + "_" + VERSION_SO
    static QString storeName(const QString &topic, const char *version = nullptr);

    static QString getSessionKeyFromSo(Stores &so);
    static void setSessionKeyFromSo(Stores &so, const QString &key);
    static QString getTutorialFlgFromSo(Stores &so);
    static void setTutorialFlgFromSo(Stores &so, const QString &flag);
    static QString getOptionTutorialFlgFromSo(Stores &so, const QString &topic);
    static void setOptionTutorialFlgFromSo(Stores &so, const QString &topic, const QString &value);
    static QString getClassFromSo(Stores &so);
    static void setClassFromSo(Stores &so, const QString &cls);
    static QString getReviewDisplayFlgFromSo(Stores &so);
    static void setReviewDisplayFlgFromSo(Stores &so);
    static int getSplashSpeedFromSo(Stores &so);
    static void setSplashSpeedFromSo(Stores &so, int speed);

    // The same values by name, as the automation driver and the test fixtures give them: the
    // value name (sessionKey, tutorial_flg, classId, review_flg, splashspeed), or
    // "option_tutorial_" and a topic for a hint flag. The speed reads as a number, the others
    // as texts; an unknown name reads as an invalid QVariant and is not written.
    static QVariant getNamedValueFromSo(Stores &so, const QString &name);
    static bool setNamedValueFromSo(Stores &so, const QString &name, const QString &value);

    // "0" (never logged in) and "" (logged out) both mean that no session key is stored.
    static bool hasSessionKey(const QString &stored);

    static int getMinite(const Clock &clock);
    static bool isCacheClearTime(const Clock &clock, int t);
    static bool isCacheClearTimeForComment(const Clock &clock, int t);
    // Minutes since t on the minute of the hour, counted modulo one hour.
    static int minutesSince(int now, int t);

    // Lenient number reading for texts from the server: a non-number reads as 0.
    static int toInt(const QString &s);
};
