#pragma once
#include "KifuScreen.h"
#include "board/MoveList.h"

#include "core/Btn.h"
#include "core/RecordOut.h"

#include <QSet>

#include "KifuSettingMc.h"
class KifuKept;
class MoveInput;
class ShogiBoard;
struct KifuPositions;

// Record entry: one of the user's records on a board at a chosen move. The user steps
// through its moves, enters further moves for both sides in turn (a move entered before the
// end cuts the later ones), moves to the neighbouring records, and saves, retitles or
// outputs through the settings panel. Edits live in the two record caches until a save
// carries them.
class KifuRegistMc : public KifuScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the record room")
    Q_PROPERTY(bool touchInput READ touchInput CONSTANT FINAL)
    Q_PROPERTY(int progress MEMBER progress NOTIFY changed FINAL)
    Q_PROPERTY(int maxProgress MEMBER maxProgress NOTIFY changed FINAL)
    Q_PROPERTY(Clip *teban_mc MEMBER teban_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_kifu_back_mc MEMBER btn_kifu_back_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_kifu_next_mc MEMBER btn_kifu_next_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_play_first_mc MEMBER btn_play_first_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_play_back_mc MEMBER btn_play_back_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_play_next_mc MEMBER btn_play_next_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_play_finish_mc MEMBER btn_play_finish_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_setting_mc MEMBER btn_setting_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_back_mini_mc MEMBER btn_back_mini_mc CONSTANT FINAL)
    Q_PROPERTY(KifuSettingMc *setting READ setting CONSTANT FINAL)
    Q_PROPERTY(MoveList *moveList READ moveList CONSTANT FINAL)
    Q_PROPERTY(bool playing READ playing NOTIFY changed FINAL)
    Q_PROPERTY(QString titleTxt READ titleTxt NOTIFY changed FINAL)
public:
    // The turn mark's looks.
    enum Teban { Sente = 1, Gote = 2 };
    Q_ENUM(Teban)

    KifuRegistMc(Application *app, KifuRoom *room, QObject *parent);
    // The title of the record shown, in the header.
    QString titleTxt() const { return text(QStringLiteral("titleTxt")); }
    ~KifuRegistMc() override;

    int userKifuId = 0;
    int progress = 0;
    int maxProgress = 0;
    QString csv;
    int userTurnCode = 1;
    QString progressXyxyn;

    // The save sweep: the record it has reached, and whether it runs.
    int userKifuIdForSave = 0;
    bool saveContinueFlg = false;
    // The record whose save is out and not yet answered; 0 when none. Until its answer
    // comes it still counts as waiting, so a lost answer loses no moves.
    int savingUserKifuId = 0;
    // The record the save answer being handled belongs to.
    int answeredUserKifuId = 0;

    void displayNew(int userKifuId);
    // Playback: chosen with the panel's play control, left with its entry control, with a new
    // record or by leaving the screen. The screen marks it so the user knows where he is.
    bool playing() const { return playing_; }
    void setPlaying(bool on);
    void displayByUserKifuIdAndProgress(int userKifuId, int progress);
    void loadDetailByUserKifuIdAndAnswerCsvAndProgress(int userKifuId, const QString &answerCsv, int progress);
    void displayProgress();
    void exeButton();
    void exeTebanByUserTurnCode();
    void unDisplay() override;

    void playFirst();
    void playBack();
    void playNext();
    void playFinish();
    void onKifuBack();
    void onKifuNext();
    void miniBack();

    // ---- settings, saving and output ----
    void onSetting();
    void onSave();
    void onSaveNext();
    bool isOnSaveNext(int userKifuId) const;
    bool isExistSave() const;
    void onChangeTitle();
    void onOutputKifu();
    // The record shown, as the copy and save controls write it.
    RecordOutMc::Source recordOut() const;
    // The answers of the two save messages.
    void tellSaveKifu(int userKifuId, bool saved, bool sessionError);
    void tellSaveKifuTitle(int userKifuId, const QString &title);
    // After a list answer: the moves kept on the device from an earlier run that no save has
    // carried, for the records the server has, become this run's unsaved edits.
    void restoreKept();
    // The records whose kept moves were offered back and still wait for a save, in order.
    QList<int> keptOffered() const;
    // The highest record number the sweep covers: the list's count, or a record added since.
    int lastUserKifuId() const;

    ShogiBoard *board() const { return board_; }
    MoveInput *input() const { return input_; }
    KifuSettingMc *setting() const { return setting_; }
    MoveList *moveList() const { return moveList_; }
    Clip *teban_mc;
    Btn *btn_kifu_back_mc;
    Btn *btn_kifu_next_mc;
    Btn *btn_play_first_mc;
    Btn *btn_play_back_mc;
    Btn *btn_play_next_mc;
    Btn *btn_play_finish_mc;
    Btn *btn_setting_mc;
    Btn *btn_back_mini_mc;

    bool touchInput() const;
    QVariantMap fields() const override;

private:
    bool playing_ = false;
    void progressDecide();
    // The promotion prompt is up: the pending move belongs to the position shown, so nothing
    // else may change it.
    bool pending() const;
    void showKifu(int userKifuId, int progress);
    void drawPosition(const QString &csv, const QString &handCode);
    void setTitle();
    void restoreEdits(int userKifuId);
    void setTurnByProgress();
    void moveToNeighbour(int userKifuId);
    KifuPositions &positions(int userKifuId);
    // The device's kept moves of the signed-in account; kept only while one is signed in.
    KifuKept kept() const;
    bool keeps() const;

    QSet<int> offered;

    ShogiBoard *board_;
    MoveInput *input_;
    KifuSettingMc *setting_;
    MoveList *moveList_;
    // The move list follows the record and the move shown.
    void drawMoves();
};
