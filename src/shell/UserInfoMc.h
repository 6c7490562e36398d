#pragma once
#include "core/Screen.h"

class UserInfoMc : public Screen {
    Q_OBJECT
public:
    UserInfoMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("user_info_mc")) {}
    // Answers of the reload and of the block release.
    void tellReload() {}
    void tellBlockOpen() {}
};
