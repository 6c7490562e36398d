#pragma once
#include "core/Screen.h"

class StandardCommentMc : public Screen {
    Q_OBJECT
public:
    StandardCommentMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("standard_comment_mc")) {}
};
