#pragma once
#include "core/Clip.h"

#include <QMetaObject>

class FrameTicker;

// A one-shot animation of the standard screens (the challenge's start and miss, the end
// panels' appearance): state 2 while it plays, counted in display frames so that tests and
// the gallery see every frame; it goes back to state 1 when done, unless it stays.
class StandardAnimeMc : public Clip {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a standard screen")
    Q_PROPERTY(int frame READ frame NOTIFY changed FINAL)
    Q_PROPERTY(int frames READ frames CONSTANT FINAL)
public:
    enum Look { Idle = 1, Playing = 2 };
    Q_ENUM(Look)

    StandardAnimeMc(QObject *parent, const QString &memberName, FrameTicker *ticker, int frames, bool stays);

    void play();
    void stop();
    int frame() const { return frame_; }
    int frames() const { return frames_; }
    QVariantMap fields() const override { return {{QStringLiteral("frame"), frame_}}; }

private:
    void onFrame();
    FrameTicker *ticker_;
    int frames_;
    bool stays_;
    int frame_ = 0;
    QMetaObject::Connection conn_;
};
