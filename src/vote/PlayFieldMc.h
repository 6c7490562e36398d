#pragma once
#include "core/Screen.h"

class PlayFieldMc : public Screen {
    Q_OBJECT
public:
    PlayFieldMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("play_field_mc")) {}
};
