#pragma once
#include "core/Screen.h"

class VoteFieldMc : public AppScreen {
    Q_OBJECT
public:
    VoteFieldMc(Application *app, QObject *parent) : AppScreen(app, parent, QStringLiteral("vote_field_mc")) {}
};
