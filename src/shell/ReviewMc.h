#pragma once
#include "ShellScreen.h"

// The one-time prompt to review the app in the store. States 1 hidden, 2 shown.
class ReviewMc : public ShellScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
public:
    ReviewMc(Zavoni *app, QObject *parent);
    // Shows the prompt only if it has never been shown on this device.
    void display() override;
    void onReview();
    void closeMini();
};
