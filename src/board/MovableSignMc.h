#pragma once
#include "core/Clip.h"

#include <functional>

// The sign on one square (ms11 ... ms99; the name gives file and rank). Looks: 1 none,
// 2 reachable, 3 not reachable. Its position is the centre of its square.
class MovableSignMc : public Clip {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the move input")
public:
    static constexpr int LOOK_NONE = 1;
    static constexpr int LOOK_MOVABLE = 2;
    static constexpr int LOOK_UNMOVABLE = 3;
    enum Look { NoSign = LOOK_NONE, Movable = LOOK_MOVABLE, Unmovable = LOOK_UNMOVABLE };
    Q_ENUM(Look)

    MovableSignMc(QObject *parent, const QString &memberName)
        : Clip(parent, memberName), file(memberName.mid(2, 1).toInt()), rank(memberName.mid(3, 1).toInt()) {}

    const int file;
    const int rank;
    std::function<void(int, int)> onMovableSignClick;

    // Whatever its look, a tap reports the square.
    bool tap(qreal, qreal) override {
        if (onMovableSignClick)
            onMovableSignClick(file, rank);
        return true;
    }
};
