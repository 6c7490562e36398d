#pragma once
#include "ShellScreen.h"
#include "core/Btn.h"

// The one-time prompt to review the app in the store. States 1 hidden, 2 shown.
class ReviewMc : public ShellScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
    Q_PROPERTY(Btn *btn_review_mc MEMBER btn_review_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_close_mini_mc MEMBER btn_close_mini_mc CONSTANT FINAL)
public:
    ReviewMc(Zavoni *app, QObject *parent);
    // Shows the prompt only if it has never been shown on this device.
    void display() override;
    void onReview();
    void closeMini();

private:
    // The controls the view draws; made once in the constructor.
    Btn *btn_review_mc;
    Btn *btn_close_mini_mc;
};
