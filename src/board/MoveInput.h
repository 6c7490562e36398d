#pragma once
#include "MovableSignMc.h"
#include "NariAlertMc.h"
#include "ShogiBoard.h"
#include "position/ShogiConst.h"

#include <array>
#include <functional>

// The move-input controller of a board that takes moves (vote field, plan composer,
// standard challenge, record entry). The user taps one of the side to move's pieces, sees
// the signs, taps the destination and answers the promotion prompt; the finished move
// code then goes to the board's own continuation. It makes the 81 signs (ms11 ... ms99) and
// the prompt (nari_alert_mc) as clips of the board's screen.
//
// The points where the boards differ: the opening calls formatKomaAction; komaClickGuard is
// the extra guard of onKomaClick; the tap mapping is chosen here; the marker by the board;
// onProgressDecide is the continuation; leaving is the screen's own. It is a clip itself
// (move_input) so that dumps show the controller's state.
class MoveInput : public Clip {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a board screen")
public:
    enum class TapMapping { Vote, Play };

    MoveInput(ShogiBoard &board, TapMapping mapping, const NariAlertMc::MakeBtn &makeBtn);

    // ---- hook points -------------------------------------------------------------------
    std::function<bool()> komaClickGuard;   // false: the tap on a piece is ignored
    std::function<void()> onProgressDecide; // the move code is final (progressXyxyn)

    // ---- state -------------------------------------------------------------------------
    QString xybn; // target of the latest tap; a square tap keeps only its file and rank
    int komaNumber = 0;
    int komaKindNumber = 0;
    KomaMc *komaMc = nullptr;
    bool selectionFlg = false;
    QString selectionXybn;
    int selectionKomaNumber = 0;
    int selectionKomaKindNumber = 0;
    KomaMc *selectionKomaMc = nullptr;
    int userTurnCode = ShogiConst::TURN_CODE_SENTE;
    bool naruFlg = false;
    bool selectionableFlg = false;
    QString progressXyxyn;
    bool displayFlg = false;
    int id = 0;

    ShogiBoard &board;
    NariAlertMc *nari_alert_mc;
    MovableSignMc *sign(int file, int rank) const { return ms_[(file - 1) * 9 + rank - 1]; }

    // ---- tap entry points --------------------------------------------------------------
    void onKomaClick(const QString &xybn, int komaNumber, int komaKindNumber, KomaMc *view);
    void onShogibanClick(qreal x, qreal y);
    void onMovableSignClick(int file, int rank);
    void onSelection();
    void funari();
    void nari();

    // ---- operations --------------------------------------------------------------------
    void formatKomaAction(int id, int turnCode);
    // What a continuation does for the next move: input on, nothing selected, naruFlg false,
    // signs cleared. The marker stays on the move just made.
    void restartInput();
    void setKomaInfo(const QString &xybn, int komaNumber, int komaKindNumber, KomaMc *view);
    void setKomaInfoByBan(qreal x, qreal y);
    void setKomaInfoByMovableSign(int file, int rank);
    void selection(KomaMc *view);
    bool isSelection() const;
    void selectionExe(KomaMc *view);
    void selectionBack();
    void exeMovable(KomaMc *view);
    void formatMovable();
    void progress();
    void progressNext() { progress(); }
    void exeProgressCancel();
    bool isProgress() const;
    void progressDecideKomaMove();
    bool isNariJudge(const QString &targetXybn) const;
    void exeNariJudge();
    void progressPreDecide() { selectionableFlg = false; }
    void progressDecide();
    QString getXyxyn() const;
    KomaMc *getKomaMc(int file, int rank) const;
    bool isMineKomaExist(int turnCode, int file, int rank) const;
    bool isExistSenteKoma(int file, int rank) const { return isMineKomaExist(ShogiConst::TURN_CODE_SENTE, file, rank); }
    bool isExistGoteKoma(int file, int rank) const { return isMineKomaExist(ShogiConst::TURN_CODE_GOTE, file, rank); }
    bool isExistAnyKoma(int file, int rank) const;
    bool isFromKomadai() const;
    bool isSameXy() const;
    void fromKomadai(int kind, int turnCode);
    bool isIkidokoro(int turnCode, int rank, int kind) const;
    bool isNariArea(int targetRank) const;

    // ---- a move typed ------------------------------------------------------------------
    // The side whose move is taken now.
    Q_INVOKABLE int turnCode() const { return userTurnCode; }
    // A move typed as players write it, read from the position shown with the side to move:
    // {code, askPromotion, words (the move as books write it), error (the reason it is refused)}.
    // `lastFile` and `lastRank` give the last move's destination, which "同" names (0 for none).
    Q_INVOKABLE QVariantMap readTyped(const QString &text, int lastFile, int lastRank) const;

    int targetFile() const { return targetFile_; }
    int targetRank() const { return targetRank_; }
    QVariantMap fields() const override;
    void clearSelection();

private:
    void promote();
    QString targetXybn() const;
    // The selected piece's state at selection time.
    Position::Piece selectionPiece() const;
    TapMapping mapping_;
    std::array<MovableSignMc *, 81> ms_{};
    int targetFile_ = 0;
    int targetRank_ = 0;
};
