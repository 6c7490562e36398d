#pragma once
#include "VoteScreen.h"

#include "board/ShogiBoard.h"
#include "core/Btn.h"

class MoveInput;

// The board on which a participant enters the move voted for on the side to move. One move
// per opening; the field closes when the server has recorded the vote.
class VoteFieldMc : public VoteScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the vote room")
    Q_PROPERTY(bool touchInput READ touchInput CONSTANT FINAL)
    Q_PROPERTY(ShogiBoard *board READ board CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_back_mini_mc MEMBER btn_back_mini_mc CONSTANT FINAL)
    Q_PROPERTY(bool decided READ decided NOTIFY changed FINAL)
    Q_PROPERTY(QString titleTxt READ titleTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString gameTypeIdTxt READ gameTypeIdTxt NOTIFY changed FINAL)
    // The server's four candidate moves (candidateTxt1 … candidateTxt4).
    Q_PROPERTY(QStringList candidateTxts READ candidateTxts NOTIFY changed FINAL)
public:
    VoteFieldMc(Application *app, VoteRoom *room, QObject *parent);
    ~VoteFieldMc() override;

    QString gameTypeId;
    QString progressXyxyn;
    // The game whose vote went out last: its answer belongs to it even if the field has been
    // opened for another game since.
    QString votedGameTypeId;

    using Screen::display;
    // Opens the field on the cached detail record of `id`, for its side to move.
    void display(const QString &id);
    void unDisplay() override;
    // The server accepted the vote and recorded it as `voteText`.
    void tell(const QString &voteText);
    void miniBack();

    ShogiBoard *board() const { return board_; }
    MoveInput *input() const { return input_; }
    Btn *btn_back_mini_mc;

    // The move of this opening is final: it is being sent, or has been.
    bool decided() const { return decided_; }
    QString titleTxt() const { return text(QStringLiteral("titleTxt")); }
    QString gameTypeIdTxt() const { return text(QStringLiteral("gameTypeIdTxt")); }
    QStringList candidateTxts() const;
    bool touchInput() const;
    QVariantMap fields() const override;

private:
    void progressDecide();
    void voteFieldProgressDecideWaitBack(int opening);

    ShogiBoard *board_;
    MoveInput *input_;
    // Counts openings, so that a pause started on an earlier opening sends nothing.
    int opening_ = 0;
    bool decided_ = false;
};
