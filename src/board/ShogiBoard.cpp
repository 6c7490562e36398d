#include "ShogiBoard.h"
#include "BoardLayout.h"
#include "position/Notation.h"
#include "position/ShogiUtil.h"

ShogiBoard::ShogiBoard(Clip *screen, int whichCode, Marker marker, Picture picture, const QString &goteTextPrefix)
    : Clip(screen, QStringLiteral("shogi_board")), screen_(screen), whichCode_(whichCode),
      goteTextPrefix_(goteTextPrefix) {
    switch (picture) {
    case Picture::Shogiban:
        shogiban_mc = new ShogibanMc(screen);
        break;
    case Picture::ForGame:
        shogiban_mc = new ShogibanForGameMc(screen);
        break;
    case Picture::Display:
        shogiban_mc = new ShogibanDisplayMc(screen);
        break;
    }
    for (int i = 0; i < 40; ++i) {
        km_[i] = new KomaMc(this, screen, QStringLiteral("km%1").arg(i + 1)); // layout 1 until drawn
        kmList_.append(km_[i]);
    }
    // The count texts stand on the screen: they change with it.
    connect(screen, &Clip::changed, this, &ShogiBoard::countsChanged);
    switch (marker) {
    case Marker::Detail:
        selection_mc = new SelectionDetailMc(screen);
        break;
    case Marker::Vote:
        selection_mc = new SelectionMc(screen);
        break;
    case Marker::Comment:
        selection_mc = new SelectionForCommentMc(screen);
        break;
    case Marker::Description:
        selection_mc = new SelectionDescriptionMc(screen);
        break;
    case Marker::GamePlay:
        selection_mc = new SelectionGamePlayMc(screen);
        break;
    case Marker::Regist:
        selection_mc = new SelectionRegistMc(screen);
        break;
    }
    setPictureFrame(BoardLayout::MX_PLAY, BoardLayout::MY_PLAY, BoardLayout::MDX_PLAY, BoardLayout::MDY_PLAY);
    tellMochigoma();
}

QStringList ShogiBoard::countTexts(const QString &prefix) const {
    QStringList counts;
    for (int kind = 1; kind <= 7; ++kind)
        counts.append(screen_->text(prefix + QString::number(kind)));
    return counts;
}

void ShogiBoard::placeKoma(const QString &csv, int whichCode) {
    // A malformed code from outside leaves the board as it was.
    const std::optional<Position> position = Position::parse(csv.toStdString());
    if (!position)
        return;
    if (whichCode != whichCode_) {
        whichCode_ = whichCode;
        setPictureFrame(frame_[0], frame_[1], frame_[2], frame_[3]);
        emit layoutChanged();
    }
    mochigomaFormat();
    for (int k = 1; k <= 40; ++k) {
        KomaMc *v = km_[k - 1];
        v->whichCode = whichCode;
        v->replaceLocationFromXybn(k, QString::fromLatin1(position->piece(k).state()));
    }
    tellMochigoma();
}

void ShogiBoard::mochigomaFormat() {
    sentePos.fill(0);
    gotePos.fill(0);
}

void ShogiBoard::addMochigoma(int kind, const QString &xybn) {
    if (kind < 1 || kind > 8 || xybn.size() < 3)
        return;
    if (xybn[2] == u'0')
        ++sentePos[kind];
    else
        ++gotePos[kind];
}

void ShogiBoard::tellMochigoma() {
    const auto text = [](int n) { return n > 0 ? QString::number(n) : QString(); };
    for (int k = 1; k <= 7; ++k) {
        screen_->setText(QStringLiteral("smTxt%1").arg(k), text(sentePos[k]));
        screen_->setText(goteTextPrefix_ + QString::number(k), text(gotePos[k]));
    }
}

QStringList ShogiBoard::states() const {
    QStringList out;
    out.reserve(40);
    for (const KomaMc *v : km_)
        out.append(v->xybn);
    return out;
}

QString ShogiBoard::csv() const {
    QString out;
    for (const KomaMc *v : km_)
        out += v->xybn + u'_';
    return out;
}

void ShogiBoard::setKomaState(int komaNumber, const QString &xybn) {
    if (const auto piece = Position::Piece::fromState(xybn.toStdString()))
        position_.setPiece(komaNumber, *piece);
}

bool ShogiBoard::isKomaExistBetween(const QString &origin, int tx, int ty) const {
    if (origin.size() < 2)
        return false;
    return position_.isKomaExistBetween(origin[0].digitValue(), origin[1].digitValue(), tx, ty);
}

void ShogiBoard::onKomaClick(const QString &xybn, int komaNumber, int komaKindNumber, KomaMc *view) {
    if (komaClick)
        komaClick(xybn, komaNumber, komaKindNumber, view);
}

qreal ShogiBoard::komaXStart() const {
    return BoardLayout::getKomaXStart(whichCode_);
}
qreal ShogiBoard::komaYStart() const {
    return BoardLayout::getKomaYStart(whichCode_);
}
qreal ShogiBoard::komaDx() const {
    return BoardLayout::getKomaDx(whichCode_);
}
qreal ShogiBoard::komaDy() const {
    return BoardLayout::getKomaDy(whichCode_);
}
qreal ShogiBoard::komadaiSente() const {
    return BoardLayout::getKomadaiSente(whichCode_);
}
qreal ShogiBoard::komadaiGote() const {
    return BoardLayout::getKomadaiGote(whichCode_);
}

void ShogiBoard::setPictureFrame(double mx, double my, double mdx, double mdy) {
    frame_[0] = mx;
    frame_[1] = my;
    frame_[2] = mdx;
    frame_[3] = mdy;
    // The centre of square 1一 in the picture's coordinates lands on the layout's file-1 x
    // and rank-1 y, and one picture square is one layout pitch.
    const double sx = komaDx() / mdx;
    const double sy = komaDy() / mdy;
    shogiban_mc->setFrame(komaXStart() - sx * (mx + mdx / 2), komaYStart() - sy * (my + mdy / 2), sx, sy);
}

QString ShogiBoard::positionWords(int turnCode, int lastFile, int lastRank) const {
    const auto side = [](int turn) {
        return turn == ShogiConst::TURN_CODE_SENTE ? QStringLiteral("先手") : QStringLiteral("後手");
    };
    QStringList parts;
    if (turnCode == ShogiConst::TURN_CODE_SENTE || turnCode == ShogiConst::TURN_CODE_GOTE)
        parts << side(turnCode) + QStringLiteral("の番");
    if (lastFile >= 1 && lastFile <= 9 && lastRank >= 1 && lastRank <= 9) {
        QString last = QStringLiteral("直前の手 ") + QString::fromUtf8(Notation::fileName(lastFile)) +
                       QString::fromUtf8(Notation::rankName(lastRank));
        if (const int n = position_.pieceAt(lastFile, lastRank)) {
            const Position::Piece &p = position_.piece(n);
            last += u' ' + side(p.turnCode()) + u'の' +
                    QString::fromUtf8(Notation::pieceName(ShogiUtil::getKomaKindFromKomaNumber(n), p.promoted()));
        }
        parts << last;
    }
    // Hands in the order the stands show them: rook, bishop, gold, silver, knight, lance, pawn.
    for (const int turn : {ShogiConst::TURN_CODE_SENTE, ShogiConst::TURN_CODE_GOTE}) {
        QStringList held;
        for (const int kind : {ShogiConst::KOMA_KIND_HISHA, ShogiConst::KOMA_KIND_KAKU, ShogiConst::KOMA_KIND_KIN,
                               ShogiConst::KOMA_KIND_GIN, ShogiConst::KOMA_KIND_KEI, ShogiConst::KOMA_KIND_KYO,
                               ShogiConst::KOMA_KIND_FU})
            if (const int c = position_.handCount(turn, kind))
                held << QString::fromUtf8(Notation::pieceName(kind, false)) + QString::number(c) + u'枚';
        parts << side(turn) + QStringLiteral("の持ち駒 ") + (held.isEmpty() ? QStringLiteral("なし") : held.join(u' '));
    }
    return parts.join(QStringLiteral("、"));
}

QVariantMap ShogiBoard::fields() const {
    QVariantList s, g;
    for (int k = 1; k <= 7; ++k) {
        s.append(sentePos[k]);
        g.append(gotePos[k]);
    }
    return {{QStringLiteral("sentePos"), s}, {QStringLiteral("gotePos"), g}, {QStringLiteral("whichCode"), whichCode_}};
}
