#pragma once
#include "core/Clip.h"

// The drawn information area of the top page: state 1 shown, state 2 hidden.
class TopInformationMc : public Clip {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
public:
    enum Look { Drawn = 1, Gone = 2 };
    Q_ENUM(Look)
    explicit TopInformationMc(QObject *parent) : Clip(parent, QStringLiteral("top_information_mc")) {}
    void display() { gotoState(1); }
    void unDisplay() { gotoState(2); }
};
