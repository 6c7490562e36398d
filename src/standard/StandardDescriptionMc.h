#pragma once
#include "StandardScreen.h"
#include "board/MoveList.h"
#include "core/Btn.h"
#include "core/Record.h"

class ShogiBoard;

// A standard explained move by move: the position after the move shown, its destination
// marked, the move in notation and its explanation; a comment can be written on that move.
class StandardDescriptionMc : public StandardScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the standard room")
    Q_PROPERTY(bool touchInput READ touchInput CONSTANT FINAL)
    Q_PROPERTY(int progress MEMBER progress NOTIFY changed FINAL)
    Q_PROPERTY(MoveList *moveList READ moveList CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_back_mini_mc MEMBER btn_back_mini_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_play_back_mc MEMBER btn_play_back_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_play_next_mc MEMBER btn_play_next_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_description_write_mc MEMBER btn_description_write_mc CONSTANT FINAL)
    Q_PROPERTY(QString titleTxt READ titleTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString progressTxt READ progressTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString handTxt READ handTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString descriptionTxt READ descriptionTxt NOTIFY changed FINAL)
public:
    StandardDescriptionMc(Application *app, StandardRoom *room, QObject *parent);

    using Screen::display;
    // Shows the standard at move 0, from the cache or from the server.
    void display(int standardTypeId);
    // Takes the cached record of the standard shown and draws move 0.
    void tell();
    void displayProgress();
    void exeCsv();
    void exeDescription();
    void exeButton();
    void playNext();
    void playBack();
    void onWrite();
    void miniBack();

    int standardTypeId = 0;
    int progress = 0;
    int maxProgress = 1;
    QList<Record> listData;

    ShogiBoard *board;
    Btn *btn_play_back_mc;
    Btn *btn_play_next_mc;
    Btn *btn_back_mini_mc;
    Btn *btn_description_write_mc;
    QString titleTxt() const { return text(QStringLiteral("titleTxt")); }
    QString progressTxt() const { return text(QStringLiteral("progressTxt")); }
    QString handTxt() const { return text(QStringLiteral("handTxt")); }
    QString descriptionTxt() const { return text(QStringLiteral("descriptionTxt")); }
    bool touchInput() const;
    // Made with the screen, its one child of the kind (the screen keeps no more members).
    MoveList *moveList() const { return findChild<MoveList *>(QString(), Qt::FindDirectChildrenOnly); }
    QVariantMap fields() const override;

private:
    Record entry() const { return listData.value(progress); }
};
