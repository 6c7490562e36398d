#pragma once
#include "core/Screen.h"

class VoteShogiPageMc : public Screen {
    Q_OBJECT
public:
    VoteShogiPageMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("vote_shogi_page_mc")) {}
};
