#pragma once
#include "core/Screen.h"

class CommentListMc : public Screen {
    Q_OBJECT
public:
    CommentListMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("comment_list_mc")) {}
};
