#include "MoveInput.h"
#include "BoardLayout.h"
#include "position/KifuFormats.h"
#include "position/Notation.h"

#include <QRegularExpression>

namespace {
bool onBoard(int file, int rank) {
    return file >= 1 && file <= 9 && rank >= 1 && rank <= 9;
}
bool sameSquare(const QString &s, int file, int rank) {
    return s.size() >= 2 && s[0].digitValue() == file && s[1].digitValue() == rank;
}
// A state as the rules read it; a text that is no state reads as no piece.
Position::Piece pieceOf(const QString &xybn) {
    return Position::Piece::fromState(xybn.toStdString()).value_or(Position::Piece{});
}
} // namespace

MoveInput::MoveInput(ShogiBoard &b, TapMapping mapping, const NariAlertMc::MakeBtn &makeBtn)
    : Clip(b.screen(), QStringLiteral("move_input")), board(b), mapping_(mapping) {
    Clip *screen = board.screen();
    for (int f = 1; f <= 9; ++f) {
        for (int r = 1; r <= 9; ++r) {
            auto *s = new MovableSignMc(screen, QStringLiteral("ms%1%2").arg(f).arg(r));
            s->setPos({board.komaXStart() - (f - 1) * board.komaDx(), board.komaYStart() + (r - 1) * board.komaDy()});
            s->onMovableSignClick = [this](int file, int rank) { onMovableSignClick(file, rank); };
            ms_[(f - 1) * 9 + r - 1] = s;
        }
    }
    nari_alert_mc = new NariAlertMc(screen, makeBtn);
    nari_alert_mc->btn_funari_mc->onPress([this] { funari(); });
    nari_alert_mc->btn_nari_mc->onPress([this] { nari(); });
    board.setMovesTaken({ms_.begin(), ms_.end()}, nari_alert_mc);

    board.komaClick = [this](const QString &s, int n, int k, KomaMc *v) { onKomaClick(s, n, k, v); };
    board.shogiban_mc->onTap = [this](qreal x, qreal y) { onShogibanClick(x, y); };
    board.selection_mc->onSelection = [this] { onSelection(); };
    if (mapping == TapMapping::Vote)
        board.setPictureFrame(BoardLayout::MX_VOTE, BoardLayout::MY_VOTE, BoardLayout::MDX_VOTE, BoardLayout::MDY_VOTE);
    else
        board.setPictureFrame(BoardLayout::MX_PLAY, BoardLayout::MY_PLAY, BoardLayout::MDX_PLAY, BoardLayout::MDY_PLAY);
}

// ---- tap entry points ------------------------------------------------------------------

void MoveInput::onKomaClick(const QString &state, int number, int kind, KomaMc *view) {
    if (komaClickGuard && !komaClickGuard())
        return;
    if (!selectionableFlg)
        return;
    setKomaInfo(state, number, kind, view);
    if (selectionFlg && !state.startsWith(u'0'))
        progress(); // tapping the selected piece itself deselects it there
    else if (state == selectionXybn)
        selectionBack();
    else
        selection(view);
}

void MoveInput::onShogibanClick(qreal x, qreal y) {
    if (!selectionableFlg)
        return;
    setKomaInfoByBan(x, y);
    if (selectionFlg)
        progress();
}

void MoveInput::onMovableSignClick(int file, int rank) {
    if (!selectionableFlg)
        return;
    setKomaInfoByMovableSign(file, rank);
    if (selectionFlg)
        progress();
}

void MoveInput::onSelection() {
    if (selectionableFlg)
        selectionBack();
}

void MoveInput::funari() {
    if (!nari_alert_mc->isDisplayed())
        return;
    naruFlg = false;
    nari_alert_mc->unDisplay();
    progressDecide();
}

void MoveInput::nari() {
    if (nari_alert_mc->isDisplayed())
        promote();
}

void MoveInput::promote() {
    naruFlg = true;
    progressXyxyn = progressXyxyn.left(4) + u'1';
    selectionKomaMc->move(progressXyxyn, userTurnCode == ShogiConst::TURN_CODE_SENTE);
    nari_alert_mc->unDisplay();
    progressDecide();
}

// ---- operations ------------------------------------------------------------------------

void MoveInput::formatKomaAction(int boardId, int turnCode) {
    displayFlg = true;
    naruFlg = false;
    id = boardId;
    userTurnCode = turnCode;
    clearSelection();
    xybn.clear();
    komaNumber = komaKindNumber = 0;
    komaMc = nullptr;
    progressXyxyn.clear();
    nari_alert_mc->unDisplay();
    formatMovable();
    selectionableFlg = true;
}

void MoveInput::restartInput() {
    clearSelection();
    naruFlg = false;
    nari_alert_mc->unDisplay();
    formatMovable();
    selectionableFlg = true;
}

void MoveInput::setKomaInfo(const QString &state, int number, int kind, KomaMc *view) {
    xybn = state;
    komaNumber = number;
    komaKindNumber = kind;
    komaMc = view;
    targetFile_ = state.size() >= 1 ? state[0].digitValue() : 0;
    targetRank_ = state.size() >= 2 ? state[1].digitValue() : 0;
}

void MoveInput::setKomaInfoByBan(qreal x, qreal y) {
    if (mapping_ == TapMapping::Vote)
        setKomaInfoByMovableSign(BoardLayout::getBanXVote(x), BoardLayout::getBanYVote(y));
    else
        setKomaInfoByMovableSign(BoardLayout::getBanXPlay(x), BoardLayout::getBanYPlay(y));
}

void MoveInput::setKomaInfoByMovableSign(int file, int rank) {
    targetFile_ = file;
    targetRank_ = rank;
    xybn = targetXybn();
    komaNumber = komaKindNumber = 0;
    komaMc = nullptr;
}

QString MoveInput::targetXybn() const {
    // Only file and rank are ever read; a square off the board keeps no digits.
    return onBoard(targetFile_, targetRank_) ? QStringLiteral("%1%2").arg(targetFile_).arg(targetRank_) : QString();
}

void MoveInput::selection(KomaMc *view) {
    if (view && isSelection())
        selectionExe(view);
}

bool MoveInput::isSelection() const {
    if (xybn.size() < 3 || !isMineKomaExist(userTurnCode, targetFile_, targetRank_))
        return false;
    return xybn[2] == (userTurnCode == ShogiConst::TURN_CODE_SENTE ? u'0' : u'1');
}

void MoveInput::selectionExe(KomaMc *view) {
    selectionFlg = true;
    selectionXybn = xybn;
    selectionKomaNumber = komaNumber;
    selectionKomaKindNumber = komaKindNumber;
    selectionKomaMc = view;
    board.selection_mc->placeByXybn(selectionXybn, selectionKomaKindNumber);
    exeMovable(view);
}

void MoveInput::clearSelection() {
    selectionFlg = false;
    selectionXybn.clear();
    selectionKomaNumber = 0;
    selectionKomaKindNumber = 0;
    selectionKomaMc = nullptr;
}

void MoveInput::selectionBack() {
    clearSelection();
    board.selection_mc->unPlace();
    nari_alert_mc->unDisplay();
    formatMovable();
}

void MoveInput::exeMovable(KomaMc *view) {
    if (!view)
        return;
    const Position &pos = board.position();
    const bool drop = view->fromKomadai();
    const bool fromHand = isFromKomadai();
    const int ox = view->fileNumber();
    const int oy = view->rankNumber();
    for (int f = 1; f <= 9; ++f) {
        for (int r = 1; r <= 9; ++r) {
            if (!drop && f == ox && r == oy)
                continue; // the piece's own square keeps its look
            const bool reachable = pos.isMovable(view->komaNumber, f, r);
            const bool own = pos.pieceAt(f, r, userTurnCode) != 0;
            const bool allowed = Position::isIkidokoro(userTurnCode, r, view->komaKindNumber, fromHand);
            const bool occupiedDrop = drop && pos.pieceAt(f, r) != 0;
            int look = MovableSignMc::LOOK_UNMOVABLE;
            if (!own && allowed && !occupiedDrop && reachable)
                look = MovableSignMc::LOOK_MOVABLE;
            sign(f, r)->gotoState(look);
        }
    }
}

void MoveInput::formatMovable() {
    for (MovableSignMc *s : ms_)
        s->gotoState(MovableSignMc::LOOK_NONE);
}

void MoveInput::progress() {
    nari_alert_mc->unDisplay();
    exeProgressCancel();
    if (!isProgress())
        return;
    progressDecideKomaMove();
    if (isNariJudge(targetXybn()))
        exeNariJudge();
    else
        progressDecide();
}

void MoveInput::exeProgressCancel() {
    if (isSameXy())
        selectionBack();
    else if (isMineKomaExist(userTurnCode, targetFile_, targetRank_))
        selection(komaMc);
}

bool MoveInput::isProgress() const {
    if (!selectionFlg || !selectionKomaMc)
        return false;
    return board.position().isProgress(selectionKomaMc->komaNumber, targetFile_, targetRank_, userTurnCode);
}

void MoveInput::progressDecideKomaMove() {
    selectionableFlg = false;
    // Promotion is decided after the move is shown; a flag left from an earlier move must not
    // mark this one.
    naruFlg = false;
    progressXyxyn = getXyxyn();
    const bool drop = isFromKomadai();
    if (KomaMc *captured = getKomaMc(targetFile_, targetRank_))
        captured->toKomadai(selectionXybn.mid(2, 1));
    selectionKomaMc->move(progressXyxyn, userTurnCode == ShogiConst::TURN_CODE_SENTE);
    if (drop)
        fromKomadai(selectionKomaKindNumber, userTurnCode);
    board.tellMochigoma();
    board.selection_mc->place(progressXyxyn);
    board.selection_mc->lockFlg = true;
    formatMovable();
}

bool MoveInput::isNariJudge(const QString &target) const {
    if (target.size() < 2 || !selectionKomaMc)
        return false;
    // The piece has moved already: the rule reads its state from before the move.
    return Position::isNariJudge(userTurnCode, selectionPiece(), selectionKomaKindNumber, target[1].digitValue());
}

void MoveInput::exeNariJudge() {
    selectionableFlg = false;
    if (selectionKomaMc->isNotProgress(targetXybn())) {
        promote(); // forced: no question
        return;
    }
    nari_alert_mc->display(targetRank_, board.komaXStart(), board.komaYStart(), board.komaDx(), board.komaDy());
}

void MoveInput::progressDecide() {
    if (onProgressDecide)
        onProgressDecide();
}

QString MoveInput::getXyxyn() const {
    const QString target = QStringLiteral("%1%2").arg(targetFile_).arg(targetRank_);
    if (isFromKomadai())
        return u'0' + QString::number(selectionKomaKindNumber) + target + u'0';
    return selectionXybn.left(2) + target + (naruFlg ? u'1' : u'0');
}

KomaMc *MoveInput::getKomaMc(int file, int rank) const {
    const int n = board.position().pieceAt(file, rank);
    return n ? board.koma(n) : nullptr;
}

bool MoveInput::isMineKomaExist(int turnCode, int file, int rank) const {
    return board.position().hasPiece(turnCode, file, rank);
}

bool MoveInput::isExistAnyKoma(int file, int rank) const {
    return board.position().pieceAt(file, rank) != 0;
}

bool MoveInput::isFromKomadai() const {
    return selectionXybn.startsWith(u'0');
}

bool MoveInput::isSameXy() const {
    // A tap off the board is never the selected piece's square, not even that of a piece in
    // hand, whose state begins with file 0.
    return selectionFlg && onBoard(targetFile_, targetRank_) && sameSquare(selectionXybn, targetFile_, targetRank_);
}

void MoveInput::fromKomadai(int kind, int turnCode) {
    if (kind < 1 || kind > 8)
        return;
    auto &hand = turnCode == ShogiConst::TURN_CODE_SENTE ? board.sentePos : board.gotePos;
    if (hand[kind] > 0)
        --hand[kind];
}

bool MoveInput::isIkidokoro(int turnCode, int rank, int kind) const {
    return Position::isIkidokoro(turnCode, rank, kind, isFromKomadai());
}

bool MoveInput::isNariArea(int targetRank) const {
    return Position::isNariArea(userTurnCode, selectionPiece().y, targetRank);
}

Position::Piece MoveInput::selectionPiece() const {
    return pieceOf(selectionXybn);
}

QVariantMap MoveInput::readTyped(const QString &text, int lastFile, int lastRank) const {
    std::string previous;
    if (lastFile >= 1 && lastFile <= 9 && lastRank >= 1 && lastRank <= 9)
        previous = {'0', '0', char('0' + lastFile), char('0' + lastRank), '0'};
    const KifuFormats::TypedMove t =
        KifuFormats::readMove(board.position(), userTurnCode, previous, text.toStdString());
    QString words;
    if (!t.code.empty()) {
        words = QString::fromStdString(Notation::move(board.position(), t.code, userTurnCode));
        // Asked later: the words say the move without its promotion.
        if (t.askPromotion)
            words.remove(QRegularExpression(QStringLiteral("不成$")));
    }
    return {{QStringLiteral("code"), QString::fromStdString(t.code)},
            {QStringLiteral("askPromotion"), t.askPromotion},
            {QStringLiteral("words"), words},
            {QStringLiteral("error"), QString::fromStdString(t.error)}};
}

QVariantMap MoveInput::fields() const {
    return {{QStringLiteral("xybn"), xybn},
            {QStringLiteral("selectionFlg"), selectionFlg},
            {QStringLiteral("selectionXybn"), selectionXybn},
            {QStringLiteral("selectionKomaNumber"), selectionKomaNumber},
            {QStringLiteral("userTurnCode"), userTurnCode},
            {QStringLiteral("naruFlg"), naruFlg},
            {QStringLiteral("selectionableFlg"), selectionableFlg},
            {QStringLiteral("progressXyxyn"), progressXyxyn},
            {QStringLiteral("displayFlg"), displayFlg}};
}
