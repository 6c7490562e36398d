#pragma once
#include "StandardAnimeMc.h"
#include "core/Screen.h"

class Btn;

// An end panel of the challenge, over its board: it plays its appearance once and stays
// until a control closes it. States 1 hidden, 2 shown.
class ChallengeEndPanelMc : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the standard challenge")
    Q_PROPERTY(StandardAnimeMc *anime_mc MEMBER anime_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_back_mc MEMBER btn_back_mc CONSTANT FINAL)
public:
    ChallengeEndPanelMc(Application *app, QObject *parent, const QString &memberName);

    void display() override;
    void unDisplay() override;

    StandardAnimeMc *anime_mc;
    Btn *btn_back_mc;
};

// Cleared with misses; its tweet says so.
class EffectClearMc : public ChallengeEndPanelMc {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the standard challenge")
    Q_PROPERTY(Btn *btn_twitter_mc MEMBER btn_twitter_mc CONSTANT FINAL)
public:
    EffectClearMc(Application *app, QObject *parent, const QString &memberName = QStringLiteral("effect_clear_mc"));
    Btn *btn_twitter_mc;
};

// Cleared without a miss.
class EffectPerfectMc : public EffectClearMc {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the standard challenge")
public:
    EffectPerfectMc(Application *app, QObject *parent)
        : EffectClearMc(app, parent, QStringLiteral("effect_perfect_mc")) {}
};

// Three misses.
class EffectGameoverMc : public ChallengeEndPanelMc {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the standard challenge")
public:
    EffectGameoverMc(Application *app, QObject *parent)
        : ChallengeEndPanelMc(app, parent, QStringLiteral("effect_gameover_mc")) {}
};
