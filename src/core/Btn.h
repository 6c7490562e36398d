#pragma once
#include "Clip.h"

#include <functional>

class FrameTicker;

// How a control shows that it was pressed.
enum class Press {
    None,
    State2, // its own picture goes to state 2 for a moment
    State3, // for controls that show state 2 when disabled
    Inner,  // its inner part `anima_mc` goes to state 2 for a moment
};

// What may stop a press.
enum class Guard {
    None,
    Able,       // ableFlg: abled / disabled
    Flg,        // flg: abled / disabled (starts false)
    DisplayFlg, // displayFlg: able / disable (starts false)
    Inverse,    // flg: acts until complete()
    Owner,      // a flag of the owning screen
    Enabled,    // acts only while enabled for the user's own thing
};

struct ControlRow {
    const char *className;
    Press press;
    Guard guard;
    bool initiallyAble = true; // for the Able guard
};

// One control. Every control acts at touch-begin: guard, then press animation, then its
// owner's operation. Controls differ only in their ControlRow and the bound operation.
class Btn : public Clip {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
    // The inner part of a control that shows its press there (Press::Inner); none otherwise.
    Q_PROPERTY(Clip *anima_mc READ animaMc CONSTANT FINAL)
public:
    // A control's pictures; its inner part `anima_mc` shows Normal or Pressed. Controls
    // whose disabled picture is 2 show their press as 3.
    enum Look { Normal = 1, Pressed = 2, Disabled = 2, PressedWhenAble = 3 };
    Q_ENUM(Look)

    static constexpr int PRESS_FRAMES = 4;

    Btn(QObject *parent, const QString &memberName, const ControlRow &row, FrameTicker *ticker);

    void onPress(std::function<void()> op) { op_ = std::move(op); }
    void setOwnerGuard(std::function<bool()> allowed) { ownerGuard_ = std::move(allowed); }

    // A touch-begin (or mouse-down). Returns whether the control acted.
    Q_INVOKABLE bool press();

    // Guard switches, by the names the screens use for them.
    void abled();
    void disabled();
    // The page controls of a paged list: both abled, then each disabled at its end.
    static void pageEnds(Btn *back, Btn *next, int page, int pagemax);
    void able() { abled(); }
    void disable() { disabled(); }
    void complete();
    bool flag() const { return flag_; }
    bool allowed() const;
    Clip *animaMc() const { return anima_; }

    // Hide by moving off the stage, and back.
    void hideOffStage();
    void showAt(QPointF p);

    const ControlRow &row() const { return row_; }
    Press pressKind() const { return row_.press; }
    Guard guard() const { return row_.guard; }
    QString systemClass() const override { return QString::fromLatin1(row_.className); }
    QVariantMap fields() const override;

signals:
    // The control acted: its guard let the press through, before its operation runs.
    void acted();

private:
    void animate();
    void onFrame();

    ControlRow row_;
    FrameTicker *ticker_;
    std::function<void()> op_;
    std::function<bool()> ownerGuard_;
    bool flag_;
    int framesLeft_ = 0;
    QMetaObject::Connection frameConn_;
    Clip *anima_ = nullptr;
    QPointF homePos_;
};

// The delete control of a comment: enabled only for the user's own comment once it has
// its server id.
class BtnCommentDeleteMc : public Btn {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
public:
    using Btn::Btn;
    void display(const QString &mineFlg, const QString &commentId);
};
