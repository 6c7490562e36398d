#pragma once
#include "core/Screen.h"

class ReviewMc : public Screen {
    Q_OBJECT
public:
    ReviewMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("review_mc")) {}
};
