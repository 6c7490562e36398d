#pragma once
#include "core/Btn.h"

#include <functional>

// The promotion prompt: hidden, or shown with the do-not-promote and promote buttons.
// State 1 is the placement for a target on ranks 5 to 9 (over the upper board), state 2 for
// ranks 1 to 4 (over the lower board). Its position is its centre.
class NariAlertMc : public Clip {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the move input")
    Q_PROPERTY(qreal width READ width NOTIFY changed FINAL)
    Q_PROPERTY(qreal height READ height NOTIFY changed FINAL)
    Q_PROPERTY(Btn *btn_funari_mc MEMBER btn_funari_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_nari_mc MEMBER btn_nari_mc CONSTANT FINAL)
public:
    using MakeBtn = std::function<Btn *(QObject *owner, const QString &memberName, const QString &className)>;
    NariAlertMc(QObject *parent, const MakeBtn &makeBtn);

    Btn *btn_funari_mc;
    Btn *btn_nari_mc;

    // Places itself for the target's rank on a layout (file-1 x, rank-1 y, pitches).
    void display(int targetRank, double x0, double y0, double dx, double dy);
    void unDisplay();
    bool isDisplayed() const { return shown(); }

    qreal width() const { return width_; }
    qreal height() const { return height_; }

private:
    qreal width_ = 0, height_ = 0;
};
