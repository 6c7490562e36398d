#pragma once
#include "Application.h"
#include "Clip.h"

// A screen: shown with display, hidden with unDisplay; a hidden screen keeps its members.
class Screen : public Clip {
    Q_OBJECT
    QML_NAMED_ELEMENT(ScreenMc)
    QML_UNCREATABLE("made by the application object")
    Q_PROPERTY(bool displayFlg READ isDisplayed NOTIFY changed)
public:
    // The two pictures of a screen that is only closed or open.
    enum Look { Closed = 1, Open = 2 };
    Q_ENUM(Look)

    // `parent` is the application object itself or the screen the clip stands on.
    Screen(QObject *parent, const QString &memberName);

    bool displayFlg = false;
    bool isDisplayed() const { return displayFlg; }

    virtual void display();
    virtual void unDisplay();

    QVariantMap fields() const override;
};

// A screen of a subsystem room: it reaches the application through Application.
class AppScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
public:
    AppScreen(Application *app, QObject *parent, const QString &memberName) : Screen(parent, memberName), app(app) {}

protected:
    Application *app;
};
