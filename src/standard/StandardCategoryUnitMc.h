#pragma once
#include "core/Clip.h"
#include "core/Record.h"

#include <functional>

// One category of the category browser: its title, and a tap that opens it.
class StandardCategoryUnitMc : public Clip {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the category browser")
    Q_PROPERTY(bool displayFlg READ isDisplayed NOTIFY changed FINAL)
    Q_PROPERTY(QString titleTxt READ titleTxt NOTIFY changed FINAL)
public:
    enum Look { Blank = 1, Shown = 2 };
    Q_ENUM(Look)

    // `open` gets the category's id and title.
    StandardCategoryUnitMc(QObject *parent, const QString &memberName, std::function<void(int, const QString &)> open);

    // Shows a slot of the category cache; a slot without an id (or none) hides the unit.
    void tell(const Record *slot);
    bool tap(qreal x, qreal y) override;
    QString systemClass() const override { return QStringLiteral("StandardCategoryUnitMc"); }
    QVariantMap fields() const override;

    int standardCategoryTypeId = 0;
    QString title;
    bool displayFlg = false;
    bool isDisplayed() const { return displayFlg; }
    QString titleTxt() const { return text(QStringLiteral("titleTxt")); }

private:
    std::function<void(int, const QString &)> open_;
};
