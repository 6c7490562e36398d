#pragma once
#include "ShellScreen.h"
#include "core/Btn.h"

class Zavoni;

// The tutorial's focus marker: pulses over its first 20 frames and, when pressed, plays
// its press pictures from state 21 and advances the tutorial.
class FocusMc : public Btn {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
public:
    // Its pictures: the pulse over 1 to LastPulse, the press from FirstPress.
    enum Look { LastPulse = 20, FirstPress = 21 };
    Q_ENUM(Look)
    static constexpr int LOOP_FRAMES = 20;
    static constexpr int PRESS_FIRST = 21;
    static constexpr int PRESS_LAST = 25;

    FocusMc(Zavoni *app, QObject *parent);

private:
    void onFrame();
};

// The 16-page tutorial over drawn mock-ups of the real screens. States 1 hidden, 2 to 17
// the pages; `step` counts the focus marker's presses from 1.
class TutorialMc : public ShellScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
    Q_PROPERTY(int step READ currentStep NOTIFY changed FINAL)
    Q_PROPERTY(FocusMc *focus_mc MEMBER focus_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_skip_tutorial_mc MEMBER btn_skip_tutorial_mc CONSTANT FINAL)
public:
    enum Page { FirstPage = 2, LastPage = 17 };
    Q_ENUM(Page)
    static constexpr int STEP_TUTORIAL = 17;
    static constexpr int PAGES = 16;

    TutorialMc(Zavoni *app, QObject *parent);
    void next();
    // Leaves the tutorial from any page, once the user has said yes.
    void skip();

    int step = 1;
    int currentStep() const { return step; }
    FocusMc *focus_mc;
    Btn *btn_skip_tutorial_mc;

    QVariantMap fields() const override;
};
