#pragma once
#include "Application.h"
#include "Clip.h"

#include <QHash>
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

    // The keyboard: a key the screen answers presses one of its controls (Qt::Key values), so
    // a key does what a tap on that control does, guard and all.
    // The keypad's Enter is Return.
    Btn *keyControl(int key) const { return keys_.value(key == Qt::Key_Enter ? int(Qt::Key_Return) : key); }
    bool takesKeys() const { return !keys_.isEmpty(); }
    // Presses the control bound to `key`; false when none is bound or it did not act.
    Q_INVOKABLE bool keyPress(int key);
    // The screen the keyboard reaches among clips drawn in this order: the last one shown that
    // takes keys, a panel it holds before itself. Screens that take no keys (notices, the
    // marquee) let keys through to what lies beneath.
    static Screen *keyScreen(const QList<Clip *> &drawn);

protected:
    void bindKey(int key, Btn *control) { keys_.insert(key, control); }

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
    QHash<int, Btn *> keys_;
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
