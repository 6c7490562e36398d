#pragma once
#include "VoteScreen.h"

class VoteFieldMc : public VoteScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the vote room")
public:
    VoteFieldMc(Application *app, VoteRoom *room, QObject *parent)
        : VoteScreen(app, room, parent, QStringLiteral("vote_field_mc")) {}

    using Screen::display;
    // Opens the vote field for game `gameTypeId` from its cached detail record.
    void display(const QString &gameTypeId);

    // The server accepted the vote and recorded it as `voteText`.
    void tell(const QString &voteText);
};
