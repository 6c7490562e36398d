#pragma once
#include "ShellScreen.h"

// A former entry page of one area (standards, records). It starts shown, `display` shows
// state 1 and `unDisplay` state 2; the window manager hides it and nothing shows it again.
class FormerEntryPage : public ShellScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
public:
    FormerEntryPage(Zavoni *app, QObject *parent, const QString &member) : ShellScreen(app, parent, member) {
        setDisplayStates(1, 2);
        displayFlg = true;
        setShown(true);
    }
};
