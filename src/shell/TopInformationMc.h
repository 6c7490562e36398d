#pragma once
#include "core/Clip.h"

// The drawn information area of the top page: state 1 shown, state 2 hidden.
class TopInformationMc : public Clip {
    Q_OBJECT
public:
    explicit TopInformationMc(QObject *parent) : Clip(parent, QStringLiteral("top_information_mc")) {}
    void display() { gotoState(1); }
    void unDisplay() { gotoState(2); }
};
