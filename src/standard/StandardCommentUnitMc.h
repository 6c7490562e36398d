#pragma once
#include "core/Clip.h"
#include "core/Record.h"

#include <functional>

// One row of the standard comment list: the date, "[id] comment" and the good count on the
// sente base. States 1 blank (no tap), 2 shown (a tap opens the comment).
class StandardCommentUnitMc : public Clip {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the standard comment list")
    Q_PROPERTY(bool tappable READ tappable NOTIFY changed FINAL)
    Q_PROPERTY(QString commentTxt READ commentTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString dateTxt READ dateTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString goodCountTxt READ goodCountTxt NOTIFY changed FINAL)
public:
    enum Look { Blank = 1, Shown = 2 };
    Q_ENUM(Look)

    // `open` gets the slot number and this unit's name.
    StandardCommentUnitMc(QObject *parent, const QString &memberName, std::function<void(int, const QString &)> open);

    void format();
    void tell(int slot, const Record &row);
    // The good count after a good was counted.
    void setGoodCount(const QString &count);

    int slot = 0;
    bool tappable() const { return slot > 0; }
    QString commentTxt() const { return text(QStringLiteral("commentTxt")); }
    QString dateTxt() const { return text(QStringLiteral("dateTxt")); }
    QString goodCountTxt() const { return text(QStringLiteral("goodCountTxt")); }
    bool tap(qreal x, qreal y) override;
    QString systemClass() const override { return QStringLiteral("StandardCommentUnitMc"); }
    QVariantMap fields() const override { return {{QStringLiteral("slot"), slot}}; }

private:
    std::function<void(int, const QString &)> open_;
};
