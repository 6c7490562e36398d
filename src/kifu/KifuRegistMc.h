#pragma once
#include "core/Screen.h"

class KifuRegistMc : public AppScreen {
    Q_OBJECT
public:
    KifuRegistMc(Application *app, QObject *parent) : AppScreen(app, parent, QStringLiteral("kifu_regist_mc")) {}
};
