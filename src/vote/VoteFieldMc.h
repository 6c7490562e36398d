#pragma once
#include "core/Screen.h"

class VoteFieldMc : public Screen {
    Q_OBJECT
public:
    VoteFieldMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("vote_field_mc")) {}
};
