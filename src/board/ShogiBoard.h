#pragma once
#include "KomaMc.h"
#include "MovableSignMc.h"
#include "NariAlertMc.h"
#include "SelectionMarkers.h"
#include "Shogiban.h"
#include "position/Position.h"

#include <QObject>
#include <array>
#include <functional>

// The position view of one board screen: the 40 piece views, both hands with their counts
// and count texts, the marker and the board picture, all made as clips of the screen
// (km1 ... km40, selection_mc, shogiban_mc; texts smTxt1 ... and gmTxt1 ... or gmxTxt1 ...).
// A board screen owns one and draws positions through it. It is a clip itself
// (shogi_board) so that views and dumps find the layout and the hand counts.
class ShogiBoard : public Clip {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a board screen")
    Q_PROPERTY(Clip *screen READ screen CONSTANT FINAL)
    Q_PROPERTY(bool movesTaken READ movesTaken NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int whichCode READ whichCode NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal komaXStart READ komaXStart NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal komaYStart READ komaYStart NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal komaDx READ komaDx NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal komaDy READ komaDy NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal komadaiSente READ komadaiSente NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal komadaiGote READ komadaiGote NOTIFY layoutChanged FINAL)
    Q_PROPERTY(QString goteTextPrefix READ goteTextPrefix CONSTANT FINAL)
    // The clips a board view draws: the 40 pieces (km1 … km40), the board picture, the
    // marker, and on a board that takes moves the 81 signs (ms11, ms12 … ms99, file by file)
    // and the promotion prompt.
    Q_PROPERTY(QQmlListProperty<KomaMc> komaMcs READ komaMcs CONSTANT FINAL)
    Q_PROPERTY(ShogibanBaseMc *shogiban_mc MEMBER shogiban_mc CONSTANT FINAL)
    Q_PROPERTY(SelectionMarkerMc *selection_mc MEMBER selection_mc CONSTANT FINAL)
    Q_PROPERTY(QQmlListProperty<MovableSignMc> movableSignMcs READ movableSignMcs NOTIFY layoutChanged FINAL)
    Q_PROPERTY(NariAlertMc *nari_alert_mc READ nariAlert NOTIFY layoutChanged FINAL)
    // The hand count texts of the kinds 1 to 7 (the screen's smTxt1 …, gmTxt1 … or gmxTxt1 …).
    Q_PROPERTY(QStringList senteCountTxts READ senteCountTxts NOTIFY countsChanged FINAL)
    Q_PROPERTY(QStringList goteCountTxts READ goteCountTxts NOTIFY countsChanged FINAL)
public:
    enum class Marker { Detail, Vote, Comment, Description, GamePlay, Regist };
    enum class Picture { Shogiban, ForGame, Display };

    // `goteTextPrefix` is "gmTxt", or "gmxTxt" on the plan composer and the record entry.
    ShogiBoard(Clip *screen, int whichCode, Marker marker, Picture picture,
               const QString &goteTextPrefix = QStringLiteral("gmTxt"));

    // Piece views by number, 1 to 40.
    KomaMc *koma(int komaNumber) const { return km_[komaNumber - 1]; }
    const std::array<KomaMc *, 40> &komas() const { return km_; }
    SelectionMarkerMc *selection_mc;
    ShogibanBaseMc *shogiban_mc;

    // Hand counts by kind (1 to 7; 8 holds a captured king, which has no count text).
    std::array<int, 9> sentePos{};
    std::array<int, 9> gotePos{};

    // Draws a whole position. A malformed position code leaves the board as it was.
    void placeKoma(const QString &csv, int whichCode);
    void placeKoma(const QString &csv) { placeKoma(csv, whichCode_); }
    void mochigomaFormat();
    void addMochigoma(int kind, const QString &xybn);
    void tellMochigoma();

    // The 40 states as drawn, and as a position code.
    QStringList states() const;
    QString csv() const;

    // The position as drawn, kept in step by the piece views; the movement rules read it.
    const Position &position() const { return position_; }
    // A piece view took a new state.
    void setKomaState(int komaNumber, const QString &xybn);

    bool isKomaExistBetween(const QString &originXybn, int tx, int ty) const;
    // The position read aloud: the side to move (turnCode 0 when the board does not know it),
    // the last move's square and its piece (lastFile 0 for none), and both hands.
    Q_INVOKABLE QString positionWords(int turnCode, int lastFile, int lastRank) const;
    static bool isFuKyoKei(int kind) { return Position::isFuKyoKei(kind); }
    static bool isStopPlace(int turnCode, int rank, int kind) { return Position::isStopPlace(turnCode, rank, kind); }

    // Where a tap on a piece goes (layout codes 1, 2, 7, 9 and 11 report them).
    std::function<void(const QString &, int, int, KomaMc *)> komaClick;
    void onKomaClick(const QString &xybn, int komaNumber, int komaKindNumber, KomaMc *view);

    Clip *screen() const { return screen_; }
    int whichCode() const { return whichCode_; }
    qreal komaXStart() const;
    qreal komaYStart() const;
    qreal komaDx() const;
    qreal komaDy() const;
    qreal komadaiSente() const;
    qreal komadaiGote() const;
    QString goteTextPrefix() const { return goteTextPrefix_; }

    // Places the board picture's own coordinates for a tap mapping (MX, MY, MDX, MDY): the
    // picture's square 1一 lies under the layout's square 1一, one picture square per pitch.
    void setPictureFrame(double mx, double my, double mdx, double mdy);
    // The board takes moves (a move-input controller with its signs and prompt stands on it).
    bool movesTaken() const { return movesTaken_; }
    void setMovesTaken(const QList<MovableSignMc *> &signs, NariAlertMc *alert) {
        movesTaken_ = true;
        signs_ = signs;
        alert_ = alert;
        emit layoutChanged();
    }

    QQmlListProperty<KomaMc> komaMcs() { return readOnlyList(this, &kmList_); }
    QQmlListProperty<MovableSignMc> movableSignMcs() { return readOnlyList(this, &signs_); }
    NariAlertMc *nariAlert() const { return alert_; }
    QStringList senteCountTxts() const { return countTexts(QStringLiteral("smTxt")); }
    QStringList goteCountTxts() const { return countTexts(goteTextPrefix_); }

    QVariantMap fields() const override;

private:
    QStringList countTexts(const QString &prefix) const;

signals:
    void layoutChanged();
    void countsChanged();

private:
    Clip *screen_;
    int whichCode_;
    QString goteTextPrefix_;
    std::array<KomaMc *, 40> km_{};
    QList<KomaMc *> kmList_;
    QList<MovableSignMc *> signs_;
    NariAlertMc *alert_ = nullptr;
    Position position_;
    double frame_[4];
    bool movesTaken_ = false;
};
