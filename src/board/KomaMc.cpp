#include "KomaMc.h"
#include "BoardLayout.h"
#include "ShogiBoard.h"
#include "position/ShogiUtil.h"

#include <cstdlib>

namespace {
int numberFromName(const QString &name) {
    return name.startsWith(u"km") ? name.mid(2).toInt() : 0;
}
bool isState(const QString &s) {
    return s.size() == 4 && ShogiUtil::isWellFormedXybn(s.toStdString());
}
} // namespace

KomaMc::KomaMc(ShogiBoard *board, QObject *parent, const QString &memberName)
    : Clip(parent, memberName), komaNumber(numberFromName(memberName)),
      komaKindNumber(ShogiUtil::getKomaKindFromKomaNumber(komaNumber)), board_(board) {
    setShown(false); // nothing to show before the first drawing
}

void KomaMc::replaceLocationFromXybn(int number, const QString &state) {
    setLocationFromXybn(number, state);
}

void KomaMc::setLocationFromXybn(int, const QString &state) {
    if (state.isEmpty() || !isState(state))
        return;
    xybn = state;
    const bool inHand = state[0] == u'0';
    const int col = inHand ? komaKindNumber : state[0].digitValue();
    const double x = BoardLayout::getKomaXStart(whichCode) - (col - 1) * BoardLayout::getKomaDx(whichCode);
    const double y =
        inHand
            ? (isSente() ? BoardLayout::getKomadaiSente(whichCode) : BoardLayout::getKomadaiGote(whichCode))
            : BoardLayout::getKomaYStart(whichCode) + (state[1].digitValue() - 1) * BoardLayout::getKomaDy(whichCode);
    setPos({x, y});
    gotoState(picture());
    setShown(true);
    emit changed(); // the state text may change while the picture stays
    if (inHand)
        board_->addMochigoma(komaKindNumber, state);
}

void KomaMc::move(const QString &xyxyn, bool senteFlg) {
    if (xyxyn.size() < 5 || xybn.size() < 4)
        return;
    const QChar n = xyxyn[4] == u'1' ? QChar(u'2') : xybn[3];
    setLocationFromXybn(komaNumber, xyxyn.mid(2, 2) + (senteFlg ? u'0' : u'1') + n);
}

void KomaMc::toKomadai(const QString &teban) {
    setLocationFromXybn(komaNumber, u'0' + QString::number(komaKindNumber) + teban + u'1');
}

int KomaMc::picture() const {
    if (xybn.size() < 4)
        return 1;
    return komaKindNumber + (isPromoted() ? 10 : 0) + (isSente() ? 0 : 20);
}

bool KomaMc::isMovable(int tx, int ty) const {
    if (xybn.size() < 4)
        return false;
    if (fromKomadai())
        return true; // drops are governed by the board
    const bool gold = isPromoted() && komaKindNumber <= 4;
    switch (gold ? 5 : komaKindNumber) {
    case 1:
        return isMovableFu(tx, ty);
    case 2:
        return isMovableKyo(tx, ty);
    case 3:
        return isMovableKei(tx, ty);
    case 4:
        return isMovableGin(tx, ty);
    case 5:
        return isMovableKin(tx, ty);
    case 6:
        return isMovableHisha(tx, ty);
    case 7:
        return isMovableKaku(tx, ty);
    case 8:
        return isMovableGyoku(tx, ty);
    }
    return false;
}

bool KomaMc::isMovableFu(int tx, int ty) const {
    return tx == fileNumber() && ty == rankNumber() + forward();
}

bool KomaMc::isMovableKyo(int tx, int ty) const {
    return tx == fileNumber() && (ty - rankNumber()) * forward() > 0 && !board_->isKomaExistBetween(xybn, tx, ty);
}

bool KomaMc::isMovableKei(int tx, int ty) const {
    return std::abs(tx - fileNumber()) == 1 && ty == rankNumber() + 2 * forward();
}

bool KomaMc::isMovableGin(int tx, int ty) const {
    const int dx = std::abs(tx - fileNumber());
    const int y = rankNumber();
    return (ty == y + forward() && dx <= 1) || (ty == y - forward() && dx == 1);
}

bool KomaMc::isMovableKin(int tx, int ty) const {
    const int dx = std::abs(tx - fileNumber());
    const int y = rankNumber();
    return (ty == y + forward() && dx <= 1) || (ty == y && dx == 1) || (ty == y - forward() && dx == 0);
}

bool KomaMc::isMovableHisha(int tx, int ty) const {
    const bool line = tx == fileNumber() || ty == rankNumber();
    const bool step = isPromoted() && isMovableGyoku(tx, ty);
    return (line || step) && !board_->isKomaExistBetween(xybn, tx, ty);
}

bool KomaMc::isMovableKaku(int tx, int ty) const {
    const bool line = std::abs(tx - fileNumber()) == std::abs(ty - rankNumber());
    const bool step = isPromoted() && isMovableGyoku(tx, ty);
    return (line || step) && !board_->isKomaExistBetween(xybn, tx, ty);
}

bool KomaMc::isMovableGyoku(int tx, int ty) const {
    return std::abs(tx - fileNumber()) <= 1 && std::abs(ty - rankNumber()) <= 1;
}

bool KomaMc::isNotProgress(const QString &target) const {
    if (target.size() < 2 || xybn.size() < 3)
        return false;
    const int rank = target[1].digitValue();
    const int turn = isSente() ? ShogiConst::TURN_CODE_SENTE : ShogiConst::TURN_CODE_GOTE;
    return ShogiBoard::isStopPlace(turn, rank, komaKindNumber);
}

bool KomaMc::tap(qreal, qreal) {
    switch (whichCode) {
    case BoardLayout::WHICH_CODE_DETAIL:
    case BoardLayout::WHICH_CODE_VOTE:
    case BoardLayout::WHICH_CODE_GAMEPLAY:
    case BoardLayout::WHICH_CODE_USERKIFU_IN:
    case BoardLayout::WHICH_CODE_PLANIN:
        break;
    default:
        return false;
    }
    if (xybn.isEmpty())
        return false;
    board_->onKomaClick(xybn, komaNumber, komaKindNumber, this);
    return true;
}

QVariantMap KomaMc::fields() const {
    return {{QStringLiteral("xybn"), xybn},
            {QStringLiteral("komaNumber"), komaNumber},
            {QStringLiteral("komaKindNumber"), komaKindNumber},
            {QStringLiteral("whichCode"), whichCode}};
}
