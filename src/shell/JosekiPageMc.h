#pragma once
#include "FormerEntryPage.h"

// The former entry page of the standards area.
class JosekiPageMc : public FormerEntryPage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
public:
    JosekiPageMc(Zavoni *app, QObject *parent) : FormerEntryPage(app, parent, QStringLiteral("joseki_page_mc")) {}
};
