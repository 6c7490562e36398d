#pragma once
#include "core/Clip.h"
#include "core/Record.h"

#include <functional>

// One standard of a standard list: its number, its title and the user's clear mark, and a
// tap that opens its detail.
class StandardUnitMc : public Clip {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the standard list")
    Q_PROPERTY(bool displayFlg READ isDisplayed NOTIFY changed FINAL)
    Q_PROPERTY(Clip *mark_mc MEMBER mark_mc CONSTANT FINAL)
    Q_PROPERTY(QString idTxt READ idTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString titleTxt READ titleTxt NOTIFY changed FINAL)
public:
    enum Look { Blank = 1, Shown = 2 };
    Q_ENUM(Look)
    // The clear mark's pictures.
    enum Mark { NoMark = 1, ClearMark = 2, PerfectMark = 3 };
    Q_ENUM(Mark)

    StandardUnitMc(QObject *parent, const QString &memberName, std::function<void(int)> open);

    // Shows a slot of the list cache; a slot without an id (or none) hides the unit.
    void tell(const Record *slot);
    bool tap(qreal x, qreal y) override;
    QString systemClass() const override { return QStringLiteral("StandardUnitMc"); }
    QVariantMap fields() const override;

    // The mark picture for a clear code as the server sends it.
    static int markFor(const QString &clearCode);

    int standardTypeId = 0;
    bool displayFlg = false;
    bool isDisplayed() const { return displayFlg; }
    QString idTxt() const { return text(QStringLiteral("idTxt")); }
    QString titleTxt() const { return text(QStringLiteral("titleTxt")); }
    Clip *mark_mc;

private:
    std::function<void(int)> open_;
};
