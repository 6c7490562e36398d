#pragma once
#include "position/ShogiUtil.h"

#include <QString>
#include <QStringList>

// The position functions over Qt texts, for the client. Header only, so that the
// position library itself needs no Qt. Codes are ASCII; anything else is malformed.
struct ShogiQtUtil : ShogiUtil {
    using ShogiUtil::arrayToCsv;
    using ShogiUtil::getAnswerCsvByData;
    using ShogiUtil::getCsv;
    using ShogiUtil::getHandStr;
    using ShogiUtil::getKomaByXy;
    using ShogiUtil::getKomaNumberByXy;
    using ShogiUtil::getN;
    using ShogiUtil::isSameTeban;

    static std::string toStd(const QString &s) { return s.toStdString(); }
    static Fields toFields(const QStringList &list) {
        Fields out;
        out.reserve(list.size());
        for (const auto &s : list)
            out.push_back(s.toStdString());
        return out;
    }
    static char digit(const QString &s) { return s.size() == 1 && s[0].unicode() < 128 ? char(s[0].unicode()) : '\0'; }

    static bool isSameTeban(const QString &xybn, int turnCode) { return isSameTeban(toStd(xybn), turnCode); }
    static QString getKomaByXy(const QStringList &komas, const QString &x, const QString &y, int turnCode) {
        const int n = getKomaNumberByXy(komas, x, y, turnCode);
        return n ? komas[n - 1] : QString();
    }
    static int getKomaNumberByXy(const QStringList &komas, const QString &x, const QString &y, int turnCode) {
        if (!digit(x) || !digit(y))
            return 0;
        return getKomaNumberByXy(toFields(komas), digit(x), digit(y), turnCode);
    }
    static QString getN(const QString &xybn, const QString &xyxyn) {
        return QString::fromStdString(getN(toStd(xybn), toStd(xyxyn)));
    }
    static QString arrayToCsv(const QStringList &komas) {
        QString out;
        out.reserve(komas.size() * 5);
        for (const auto &k : komas)
            out += k + QLatin1Char('_');
        return out;
    }
    // A malformed position comes back as the very text given. The codes are read as UTF-16 in
    // place: no conversion to and from UTF-8.
    static QString getCsv(const QString &csv, const QString &xyxyn, int turnCode) {
        QString out(qsizetype(CSV_SIZE), Qt::Uninitialized);
        const auto view = [](const QString &s) {
            return std::u16string_view(QStringView(s).utf16(), size_t(s.size()));
        };
        if (!getCsvInto(view(csv), view(xyxyn), turnCode, reinterpret_cast<char16_t *>(out.data())))
            return csv;
        return out;
    }
    static QString getAnswerCsvByData(const QStringList &handCodes, int k) {
        QString out;
        for (int i = 0; i < k && i < handCodes.size(); ++i)
            out += handCodes[i] + QLatin1Char('_');
        return out;
    }
    static QString getHandStr(const QString &csv, const QString &xyxyn, int turnCode, const QString &previous = {}) {
        return QString::fromStdString(getHandStr(toStd(csv), toStd(xyxyn), turnCode, toStd(previous)));
    }
};
