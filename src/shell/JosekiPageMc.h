#pragma once
#include "core/Screen.h"

class JosekiPageMc : public Screen {
    Q_OBJECT
public:
    JosekiPageMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("joseki_page_mc")) {}
};
