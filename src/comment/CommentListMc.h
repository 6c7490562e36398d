#pragma once
#include "core/Screen.h"

class CommentListMc : public AppScreen {
    Q_OBJECT
public:
    CommentListMc(Application *app, QObject *parent) : AppScreen(app, parent, QStringLiteral("comment_list_mc")) {}
};
