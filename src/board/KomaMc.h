#pragma once
#include "core/Clip.h"
#include "position/Position.h"

class ShogiBoard;

// The view of one piece (km1 ... km40). Its state is the picture shown: kind, + 10 when
// promoted, + 20 when gote's. Its position is the centre of its square or hand slot.
class KomaMc : public Clip {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the board")
    Q_PROPERTY(QString xybn MEMBER xybn NOTIFY changed FINAL)
public:
    // What is added to a kind's picture number.
    enum PictureOffset { Promoted = 10, Gote = 20 };
    Q_ENUM(PictureOffset)

    // The piece number is read from the member name (km7 is piece 7).
    KomaMc(ShogiBoard *board, QObject *parent, const QString &memberName);

    // Written only by setLocationFromXybn, which keeps the board's position in step.
    QString xybn;
    const int komaNumber;
    const int komaKindNumber;
    int whichCode = 1;

    void replaceLocationFromXybn(int komaNumber, const QString &xybn);
    void setLocationFromXybn(int komaNumber, const QString &xybn);
    void move(const QString &xyxyn, bool senteFlg);
    void toKomadai(const QString &teban);

    bool isMovable(int tx, int ty) const;
    bool isMovableFu(int tx, int ty) const;
    bool isMovableKyo(int tx, int ty) const;
    bool isMovableKei(int tx, int ty) const;
    bool isMovableGin(int tx, int ty) const;
    bool isMovableKin(int tx, int ty) const;
    bool isMovableHisha(int tx, int ty) const;
    bool isMovableKaku(int tx, int ty) const;
    bool isMovableGyoku(int tx, int ty) const;
    // The target's rank (character 2) is one this piece could never leave.
    bool isNotProgress(const QString &targetXybn) const;

    bool fromKomadai() const { return !xybn.isEmpty() && xybn[0] == u'0'; }
    bool isSente() const { return xybn.size() >= 3 && xybn[2] == u'0'; }
    bool isPromoted() const { return xybn.size() >= 4 && xybn[3] == u'2'; }
    int fileNumber() const { return xybn.isEmpty() ? 0 : xybn[0].digitValue(); }
    int rankNumber() const { return xybn.size() < 2 ? 0 : xybn[1].digitValue(); }
    int picture() const;

    bool tap(qreal x, qreal y) override;
    QVariantMap fields() const override;

private:
    const Position &position() const;
    ShogiBoard *board_;
};
