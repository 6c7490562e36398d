#pragma once
#include "core/Screen.h"

class KifuRegistMc : public Screen {
    Q_OBJECT
public:
    KifuRegistMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("kifu_regist_mc")) {}
};
