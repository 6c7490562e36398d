#pragma once
#include "StandardScreen.h"

#include "core/Btn.h"

// The panel shown when a challenge's clear was not recorded, with its retry. States 1
// hidden, 2 shown.
class ErrorStandardGameMc : public StandardScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the standard room")
    Q_PROPERTY(bool touchInput READ touchInput CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_retry_mc MEMBER btn_retry_mc CONSTANT FINAL)
public:
    ErrorStandardGameMc(Application *app, StandardRoom *room, QObject *parent);

    // Hides the panel and sends the same clear again.
    void onRetry();
    bool touchInput() const;

    Btn *btn_retry_mc;
};
