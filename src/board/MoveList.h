#pragma once
#include "core/Clip.h"
#include "core/Record.h"

#include <QStringList>
#include <functional>

// The moves of the line a board screen shows, as books write them, and which of them the board
// stands at. Row 0 is the position before the first move, row k the position after move k, so
// the current row is the screen's move number (counted from its own start). A tap on a row asks
// the screen to go there; the screen goes as its own step controls would and sets the row.
// Its screen's shown state is `active`, so that a side room shows the list of the screen on top.
class MoveList : public Clip {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a board screen")
    Q_PROPERTY(QStringList moves READ moves NOTIFY movesChanged FINAL)
    Q_PROPERTY(int current READ current NOTIFY currentChanged FINAL)
    // A few lines about the game or line shown (title, move number, side to move), for the side room.
    Q_PROPERTY(QStringList facts READ facts NOTIFY factsChanged FINAL)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged FINAL)
public:
    // The text of row 0.
    static QString startText() { return QStringLiteral("開始局面"); }
    // The text of a pass in a record.
    static QString passText() { return QStringLiteral("パス"); }

    // A child clip "move_list" of `screen`; active while the screen is displayed.
    explicit MoveList(Clip *screen);

    // What a tap on row `row` does; unset, nothing.
    std::function<void(int)> onChoose;
    Q_INVOKABLE void choose(int row);

    QStringList moves() const { return moves_; }
    int current() const { return current_; }
    QStringList facts() const { return facts_; }
    bool active() const { return active_; }

    // The rows: the start, then one text per move.
    void setMoves(const QStringList &moveTexts);
    void setCurrent(int row);
    void setFacts(const QStringList &facts);

    // The rows of the line of moves `codes` from position `csv` (see notate), made again only
    // when the line differs from the one shown.
    void setLine(const QString &csv, const QStringList &codes, int firstTurnCode);

    // The line of a list of positions as the standards hold them: entry 0's position ("csv")
    // first, then the moves ("handCode") of entries 1 to rows - 1, each written from the
    // position of the entry before it.
    void setLineOf(const QList<Record> &entries, int rows);

    // The book texts of moves `codes` (move codes) played from position `csv` with side
    // `firstTurnCode` to move first, the sides alternating. Stops at the first code the
    // position does not allow; a pass ("99999" or an empty code) is a row of its own. A
    // `firstTurnCode` of 0 takes the side that the first move is a move of (sente where it
    // could be either's).
    static QStringList notate(const QString &csv, const QStringList &codes, int firstTurnCode);
    // The book text of move `code` from position `csv` by `turnCode`; `previous` the move before.
    static QString notateOne(const QString &csv, const QString &code, int turnCode, const QString &previous);

    QVariantMap fields() const override;

signals:
    void movesChanged();
    void currentChanged();
    void factsChanged();
    void activeChanged();

private:
    void follow();

    Clip *screen_;
    QStringList lineCodes_;
    QString lineStart_;
    int lineTurn_ = 0;
    QStringList moves_;
    int current_ = 0;
    QStringList facts_;
    bool active_ = false;
};

// The move lists of every board screen, and the one of the screen shown last: what a side
// room beside the stage shows. A screen that closes gives the room back to the one beneath.
class MoveListShelf : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
    Q_PROPERTY(MoveList *top READ top NOTIFY topChanged FINAL)
public:
    // Every move list under `root`, found once: the screens are made before this is.
    explicit MoveListShelf(QObject *root);
    MoveList *top() const { return shown_.isEmpty() ? nullptr : shown_.last(); }

signals:
    void topChanged();

private:
    void follow(MoveList *list);
    QList<MoveList *> shown_;
};
