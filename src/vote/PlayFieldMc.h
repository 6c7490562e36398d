#pragma once
#include "core/Screen.h"

class PlayFieldMc : public AppScreen {
    Q_OBJECT
public:
    PlayFieldMc(Application *app, QObject *parent) : AppScreen(app, parent, QStringLiteral("play_field_mc")) {}
};
