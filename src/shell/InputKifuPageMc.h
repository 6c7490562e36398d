#pragma once
#include "FormerEntryPage.h"

// The former entry page of the records area.
class InputKifuPageMc : public FormerEntryPage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
public:
    InputKifuPageMc(Zavoni *app, QObject *parent)
        : FormerEntryPage(app, parent, QStringLiteral("input_kifu_page_mc")) {}
};
