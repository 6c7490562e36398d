#pragma once
#include <QObject>
#include <QPointF>
#include <QQmlListProperty>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// A list of a clip's children as a view reads it: counted and indexed, never changed.
template <typename T> QQmlListProperty<T> readOnlyList(QObject *owner, QList<T *> *list) {
    return QQmlListProperty<T>(
        owner, list, [](QQmlListProperty<T> *p) { return static_cast<QList<T *> *>(p->data)->size(); },
        [](QQmlListProperty<T> *p, qsizetype i) { return static_cast<QList<T *> *>(p->data)->at(i); });
}

// One drawn thing: a screen, a control, a piece, a marker, a sign. The client is one tree
// of clips under the application object, named by their member names, so that tests, the
// automation driver and the gallery can find, dump and press anything.
class Clip : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Clip)
    QML_UNCREATABLE("clips are made by the application object")
    // Properties the views read are FINAL: the QML compiler turns a binding into C++ only where
    // no derived type could shadow what it reads.
    Q_PROPERTY(int state READ state NOTIFY changed FINAL)
    Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
    Q_PROPERTY(QPointF pos READ pos NOTIFY changed FINAL)
    Q_PROPERTY(qreal x READ x NOTIFY changed FINAL)
    Q_PROPERTY(qreal y READ y NOTIFY changed FINAL)
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY changed FINAL)
public:
    Clip(QObject *parent, const QString &memberName);

    int state() const { return state_; }
    void gotoState(int s);

    bool shown() const { return shown_; }
    void setShown(bool shown);
    // Hidden and also not drawn anywhere a touch could reach it.
    bool onStage() const;
    bool reachable() const; // it and every clip above it are shown

    QPointF pos() const { return pos_; }
    qreal x() const { return pos_.x(); }
    qreal y() const { return pos_.y(); }
    void setPos(QPointF p);
    void setX(qreal x) { setPos({x, pos_.y()}); }
    void setY(qreal y) { setPos({pos_.x(), y}); }

    QString text(const QString &field) const { return texts_.value(field).toString(); }
    void setText(const QString &field, const QString &value);
    QVariantMap texts() const { return texts_; }

    Q_INVOKABLE Clip *child(const QString &memberName) const;
    // Direct children that are clips, in creation order.
    QList<Clip *> clips() const;

    // The system's name of this thing (a screen's class, a control's Btn…Mc name).
    virtual QString systemClass() const;
    // Fields worth seeing in a dump (flags, page numbers, ...).
    virtual QVariantMap fields() const { return {}; }
    // A tap at the clip's own coordinates; false when the clip takes no taps.
    Q_INVOKABLE virtual bool tap(qreal x, qreal y);
    // Text typed into one of the clip's fields by the user.
    Q_INVOKABLE virtual void typed(const QString &field, const QString &text) { setText(field, text); }

signals:
    void changed();

private:
    int state_ = 1;
    bool shown_ = true;
    QPointF pos_;
    QVariantMap texts_;
};
