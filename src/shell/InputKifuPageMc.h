#pragma once
#include "core/Screen.h"

class InputKifuPageMc : public Screen {
    Q_OBJECT
public:
    InputKifuPageMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("input_kifu_page_mc")) {}
};
