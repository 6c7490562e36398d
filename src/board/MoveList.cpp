/*
 * Keeps the rows of book text for one screen's line of moves, and the order that decides whose
 * list is on top. setLine and setLineOf compare their input with the line last written and, when
 * it differs, notate it and pass the texts to setMoves, which puts the start row in front and
 * refits the current row. A tap only goes out through onChoose; the current row changes through
 * setCurrent. Each list's activeChanged drives the shelf.
 */
#include "MoveList.h"

#include "core/Screen.h"
#include "core/ShogiQt.h"
#include "position/ShogiConst.h"

#include <algorithm>

MoveList::MoveList(Clip *screen) : Clip(screen, QStringLiteral("move_list")), screen_(screen) {
    moves_ = {startText()};
    connect(screen, &Clip::changed, this, &MoveList::follow);
    // Picks up a screen that is already displayed, since no change signal would tell of it.
    follow();
}

void MoveList::follow() {
    const auto *s = qobject_cast<const Screen *>(screen_);
    const bool on = s ? s->isDisplayed() : screen_->shown();
    // The screen's changed signal also comes for other changes; without this check each one would
    // move the list to the end of the shelf.
    if (on == active_)
        return;
    active_ = on;
    emit activeChanged();
}

void MoveList::choose(int row) {
    if (row < 0 || row >= moves_.size() || row == current_ || !onChoose)
        return;
    onChoose(row);
}

void MoveList::setMoves(const QStringList &moveTexts) {
    QStringList rows{startText()};
    rows += moveTexts;
    if (rows != moves_) {
        moves_ = rows;
        emit movesChanged();
    }
    // A shorter line can leave the current row past its end: at row 8, a new line of 3 moves has
    // rows 0 to 3, so the current row becomes 3.
    setCurrent(current_);
}

void MoveList::setLine(const QString &csv, const QStringList &codes, int firstTurnCode) {
    if (csv == lineStart_ && codes == lineCodes_ && firstTurnCode == lineTurn_)
        return;
    lineStart_ = csv;
    lineCodes_ = codes;
    lineTurn_ = firstTurnCode;
    setMoves(notate(csv, codes, firstTurnCode));
}

void MoveList::setLineOf(const QList<Record> &entries, int rows) {
    // Entry 0 counts as a row, so rows = 4 with ten entries reads entries 0 to 3 and gives three
    // moves; with no entries last is -1 and only the start row remains.
    const int last = std::min(rows, int(entries.size())) - 1;
    QStringList key;
    for (int k = 0; k <= last; ++k)
        key << entries[k].value(QStringLiteral("csv")) << entries[k].value(QStringLiteral("handCode"));
    // The null start and turn -1 mark the stored line as written here, so codes stored by setLine
    // are not taken for this key.
    if (key == lineCodes_ && lineStart_.isNull() && lineTurn_ == -1)
        return;
    lineCodes_ = key;
    lineStart_ = QString();
    lineTurn_ = -1;
    // Each move from the position its list holds before it, by the side it is a move of: the
    // side after the one before first, the other where the move is not that side's.
    QStringList texts;
    int turn = ShogiConst::TURN_CODE_SENTE;
    for (int k = 1; k <= last; ++k) {
        const QString before = entries[k - 1].value(QStringLiteral("csv"));
        const QString code = entries[k].value(QStringLiteral("handCode"));
        const QString previous = k > 1 ? entries[k - 1].value(QStringLiteral("handCode")) : QString();
        const int other =
            turn == ShogiConst::TURN_CODE_SENTE ? ShogiConst::TURN_CODE_GOTE : ShogiConst::TURN_CODE_SENTE;
        QString text = notateOne(before, code, turn, previous);
        // After a move by the unexpected side, turn becomes that side, so the flip below expects
        // its opponent next.
        if (text.isEmpty()) {
            text = notateOne(before, code, other, previous);
            turn = other;
        }
        // Stopping, not skipping, keeps row k the position after move k.
        if (text.isEmpty())
            break;
        texts << text;
        turn = turn == ShogiConst::TURN_CODE_SENTE ? ShogiConst::TURN_CODE_GOTE : ShogiConst::TURN_CODE_SENTE;
    }
    setMoves(texts);
}

void MoveList::setCurrent(int row) {
    // The upper bound is never below 0 because moves_ always holds the start row.
    row = std::clamp(row, 0, int(moves_.size()) - 1);
    if (row == current_)
        return;
    current_ = row;
    emit currentChanged();
}

void MoveList::setFacts(const QStringList &facts) {
    if (facts == facts_)
        return;
    facts_ = facts;
    emit factsChanged();
}

QString MoveList::notateOne(const QString &csv, const QString &code, int turnCode, const QString &previous) {
    return ShogiQtUtil::getHandStr(csv, code, turnCode, previous);
}

QStringList MoveList::notate(const QString &csv, const QStringList &codes, int firstTurnCode) {
    QStringList out;
    QString position = csv;
    QString previous;
    int turn = firstTurnCode;
    if (turn == 0 && !codes.isEmpty())
        turn = notateOne(csv, codes.first(), ShogiConst::TURN_CODE_SENTE, {}).isEmpty() ? ShogiConst::TURN_CODE_GOTE
                                                                                        : ShogiConst::TURN_CODE_SENTE;
    for (const QString &code : codes) {
        // A pass (or an empty element) leaves the position and hands the move over.
        const bool pass = code.isEmpty() || code == QLatin1String("99999");
        const QString text = pass ? passText() : notateOne(position, code, turn, previous);
        if (text.isEmpty())
            break;
        out << text;
        // The position advances only after the text is written, because a move is read from the
        // position before it.
        if (!pass)
            position = ShogiQtUtil::getCsv(position, code, turn);
        previous = pass ? QString() : code;
        turn = turn == ShogiConst::TURN_CODE_SENTE ? ShogiConst::TURN_CODE_GOTE : ShogiConst::TURN_CODE_SENTE;
    }
    return out;
}

QVariantMap MoveList::fields() const {
    return {{QStringLiteral("moves"), moves_}, {QStringLiteral("current"), current_}};
}

MoveListShelf::MoveListShelf(QObject *root) : QObject(root) {
    for (MoveList *list : root->findChildren<MoveList *>()) {
        connect(list, &MoveList::activeChanged, this, [this, list] { follow(list); });
        if (list->active())
            shown_ << list;
    }
}

void MoveListShelf::follow(MoveList *list) {
    MoveList *before = top();
    // Taking the list out and appending it puts a newly shown one on top. With A then B shown,
    // closing A leaves B on top and emits nothing; closing B brings A back.
    shown_.removeAll(list);
    if (list->active())
        shown_ << list;
    if (top() != before)
        emit topChanged();
}
