#pragma once
#include "Application.h"
#include "Clip.h"

#include <functional>

class Btn;

// A screen: shown with display, hidden with unDisplay; a hidden screen keeps its members.
class Screen : public Clip {
    Q_OBJECT
    QML_NAMED_ELEMENT(ScreenMc)
    QML_UNCREATABLE("made by the application object")
    Q_PROPERTY(bool displayFlg READ isDisplayed NOTIFY changed FINAL)
public:
    // The two pictures of a screen that is only closed or open.
    enum Look { Closed = 1, Open = 2 };
    Q_ENUM(Look)

    // `parent` is the application object itself or the screen the clip stands on.
    Screen(Application *application, QObject *parent, const QString &memberName);

    bool displayFlg = false;
    bool isDisplayed() const { return displayFlg; }

    virtual void display();
    virtual void unDisplay();

    QVariantMap fields() const override;

protected:
    // The pictures that display and unDisplay go to; 0 leaves the state as it is.
    void setDisplayStates(int shownState, int hiddenState) {
        shownState_ = shownState;
        hiddenState_ = hiddenState;
    }

    // Makes a control of the control table on this screen. Its member name follows from the
    // class name ("BtnGameListBackMc" → "btn_game_list_back_mc"); `op` runs when it is pressed.
    Btn *addBtn(const char *className, std::function<void()> op = {});
    Btn *addBtn(const char *memberName, const char *className, std::function<void()> op = {});

private:
    Application *application_;
    int shownState_ = 0;
    int hiddenState_ = 0;
};

// A screen of a subsystem room: it reaches the application through Application.
class AppScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
public:
    AppScreen(Application *app, QObject *parent, const QString &memberName)
        : Screen(app, parent, memberName), app(app) {}

protected:
    Application *app;
};
