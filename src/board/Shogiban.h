#pragma once
#include "core/Clip.h"

#include <functional>

// The board picture behind the pieces. A tap reaches it in the picture's own coordinates;
// `frame` says where that coordinate system lies on the stage: stage = origin + scale * own.
class ShogibanBaseMc : public Clip {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the board")
    Q_PROPERTY(qreal originX READ originX NOTIFY changed FINAL)
    Q_PROPERTY(qreal originY READ originY NOTIFY changed FINAL)
    Q_PROPERTY(qreal scaleX READ scaleX NOTIFY changed FINAL)
    Q_PROPERTY(qreal scaleY READ scaleY NOTIFY changed FINAL)
public:
    explicit ShogibanBaseMc(QObject *parent) : Clip(parent, QStringLiteral("shogiban_mc")) {}

    // What the screen does with a tap; unset, the tap does nothing.
    std::function<void(qreal, qreal)> onTap;

    void setFrame(qreal ox, qreal oy, qreal sx, qreal sy);
    qreal originX() const { return ox_; }
    qreal originY() const { return oy_; }
    qreal scaleX() const { return sx_; }
    qreal scaleY() const { return sy_; }

    bool tap(qreal x, qreal y) override;

private:
    qreal ox_ = 0, oy_ = 0, sx_ = 1, sy_ = 1;
};

// Boards that take moves: a tap goes to the screen's onShogibanClick.
class ShogibanMc : public ShogibanBaseMc {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the board")
public:
    using ShogibanBaseMc::ShogibanBaseMc;
};
class ShogibanForGameMc : public ShogibanBaseMc {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the board")
public:
    using ShogibanBaseMc::ShogibanBaseMc;
};
// Replays: a tap asks to jump to the last move (the screen's playFinish).
class ShogibanDisplayMc : public ShogibanBaseMc {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the board")
public:
    using ShogibanBaseMc::ShogibanBaseMc;
};
