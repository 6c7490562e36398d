#include "KomaMc.h"
#include "BoardLayout.h"
#include "ShogiBoard.h"
#include "position/ShogiUtil.h"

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
    board_->setKomaState(komaNumber, state);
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

// The movement rules are those of the board's position, in which this piece has its state.
bool KomaMc::isMovable(int tx, int ty) const {
    return position().isMovable(komaNumber, tx, ty);
}
bool KomaMc::isMovableFu(int tx, int ty) const {
    return position().isMovableFu(komaNumber, tx, ty);
}
bool KomaMc::isMovableKyo(int tx, int ty) const {
    return position().isMovableKyo(komaNumber, tx, ty);
}
bool KomaMc::isMovableKei(int tx, int ty) const {
    return position().isMovableKei(komaNumber, tx, ty);
}
bool KomaMc::isMovableGin(int tx, int ty) const {
    return position().isMovableGin(komaNumber, tx, ty);
}
bool KomaMc::isMovableKin(int tx, int ty) const {
    return position().isMovableKin(komaNumber, tx, ty);
}
bool KomaMc::isMovableHisha(int tx, int ty) const {
    return position().isMovableHisha(komaNumber, tx, ty);
}
bool KomaMc::isMovableKaku(int tx, int ty) const {
    return position().isMovableKaku(komaNumber, tx, ty);
}
bool KomaMc::isMovableGyoku(int tx, int ty) const {
    return position().isMovableGyoku(komaNumber, tx, ty);
}

bool KomaMc::isNotProgress(const QString &target) const {
    if (target.size() < 2)
        return false;
    return position().isNotProgress(komaNumber, target[1].digitValue());
}

const Position &KomaMc::position() const {
    return board_->position();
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
