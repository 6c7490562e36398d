#pragma once
#include "core/Screen.h"

class StandardCommentMc : public AppScreen {
    Q_OBJECT
public:
    StandardCommentMc(Application *app, QObject *parent)
        : AppScreen(app, parent, QStringLiteral("standard_comment_mc")) {}
};
