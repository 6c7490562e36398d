#pragma once
#include "ShellScreen.h"

// The scrolling line of server news (`marqueeTxt`, from each answer's `mq`). It is always
// on stage and moves left every display frame.
class MarqueeMc : public ShellScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
    Q_PROPERTY(QString marqueeTxt READ marqueeTxt NOTIFY changed FINAL)
public:
    static constexpr int DX = 5;
    static constexpr int STRLEN = 15;
    static constexpr int START_X = 12;

    MarqueeMc(Zavoni *app, QObject *parent);
    void setMarqueeTxt(const QString &text) { setText(QStringLiteral("marqueeTxt"), text); }
    QString marqueeTxt() const { return text(QStringLiteral("marqueeTxt")); }
    // One frame: move left by DX; past the text's own width, start again at START_X.
    void step();
};
