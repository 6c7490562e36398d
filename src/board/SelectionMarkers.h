#pragma once
#include "core/Clip.h"

#include <functional>

// The marker of a board screen: the destination of the last move, and on the boards that
// take moves also the selected piece. The six classes differ only in geometry and in
// whether a tap on them is reported. Its position is the top-left corner of its square.
class SelectionMarkerMc : public Clip {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the board")
    Q_PROPERTY(qreal dx READ dx CONSTANT FINAL)
    Q_PROPERTY(qreal dy READ dy CONSTANT FINAL)
    Q_PROPERTY(bool reportsTaps READ reportsTaps CONSTANT FINAL)
    Q_PROPERTY(int effectCount READ effectCount NOTIFY changed FINAL)
public:
    struct Geometry {
        double x, y, dx, dy;
        double senteHand, goteHand; // hand rows; NaN where the marker never marks a hand
        bool reportsTaps;
        double hiddenX; // NaN: never hidden
        bool hasEffect;
    };

    SelectionMarkerMc(QObject *parent, const Geometry &g);

    bool lockFlg = false;
    // The screen's onSelection; called only for markers that report taps, while unlocked.
    std::function<void()> onSelection;

    void place(const QString &xyxyn);
    void placeByXybn(const QString &xybn, int kind);
    void unPlace();
    void effect();

    const Geometry &geometry() const { return g_; }
    qreal dx() const { return g_.dx; }
    qreal dy() const { return g_.dy; }
    bool reportsTaps() const { return g_.reportsTaps; }
    int effectCount() const { return effectCount_; }

    bool tap(qreal x, qreal y) override;
    QVariantMap fields() const override;

private:
    void placeAt(int file, int rank);
    Geometry g_;
    int effectCount_ = 0;
};

// game detail, standard detail
class SelectionDetailMc : public SelectionMarkerMc {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the board")
public:
    static const Geometry GEOMETRY;
    explicit SelectionDetailMc(QObject *parent) : SelectionMarkerMc(parent, GEOMETRY) {}
};
// vote field
class SelectionMc : public SelectionMarkerMc {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the board")
public:
    static const Geometry GEOMETRY;
    explicit SelectionMc(QObject *parent) : SelectionMarkerMc(parent, GEOMETRY) {}
};
// comment detail, standard comment detail
class SelectionForCommentMc : public SelectionMarkerMc {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the board")
public:
    static const Geometry GEOMETRY;
    explicit SelectionForCommentMc(QObject *parent) : SelectionMarkerMc(parent, GEOMETRY) {}
};
// standard description
class SelectionDescriptionMc : public SelectionMarkerMc {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the board")
public:
    static const Geometry GEOMETRY;
    explicit SelectionDescriptionMc(QObject *parent) : SelectionMarkerMc(parent, GEOMETRY) {}
};
// standard challenge
class SelectionGamePlayMc : public SelectionMarkerMc {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the board")
public:
    static const Geometry GEOMETRY;
    explicit SelectionGamePlayMc(QObject *parent) : SelectionMarkerMc(parent, GEOMETRY) {}
};
// record entry, plan composer, plan playback, game record replay
class SelectionRegistMc : public SelectionMarkerMc {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the board")
public:
    static const Geometry GEOMETRY;
    explicit SelectionRegistMc(QObject *parent) : SelectionMarkerMc(parent, GEOMETRY) {}
};
