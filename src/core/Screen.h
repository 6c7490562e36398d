#pragma once
#include "Clip.h"

class Zavoni;

// A screen: shown with display, hidden with unDisplay; a hidden screen keeps its members.
class Screen : public Clip {
    Q_OBJECT
    Q_PROPERTY(bool displayFlg READ isDisplayed NOTIFY changed)
public:
    // `parent` is the application object itself or the screen the clip stands on.
    Screen(Zavoni *app, QObject *parent, const QString &memberName);

    bool displayFlg = false;
    bool isDisplayed() const { return displayFlg; }

    virtual void display();
    virtual void unDisplay();

    QVariantMap fields() const override;

protected:
    Zavoni *app;
};
