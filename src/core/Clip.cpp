#include "Clip.h"
#include "ZavoniConst.h"

Clip::Clip(QObject *parent, const QString &memberName) : QObject(parent) {
    setObjectName(memberName);
}

void Clip::gotoState(int s) {
    if (s == state_)
        return;
    state_ = s;
    emit changed();
}

void Clip::setShown(bool shown) {
    if (shown == shown_)
        return;
    shown_ = shown;
    emit changed();
}

bool Clip::onStage() const {
    return shown_ && pos_.x() > ZavoniConst::OFF_STAGE_X / 2;
}

bool Clip::reachable() const {
    for (const QObject *o = this; o; o = o->parent())
        if (auto *c = qobject_cast<const Clip *>(o); c && !c->onStage())
            return false;
    return true;
}

void Clip::setPos(QPointF p) {
    if (p == pos_)
        return;
    pos_ = p;
    emit changed();
}

void Clip::setText(const QString &field, const QString &value) {
    auto it = texts_.find(field);
    if (it != texts_.end() && it->toString() == value)
        return;
    texts_.insert(field, value);
    emit changed();
}

Clip *Clip::child(const QString &memberName) const {
    return findChild<Clip *>(memberName, Qt::FindDirectChildrenOnly);
}

QList<Clip *> Clip::clips() const {
    return findChildren<Clip *>(QString(), Qt::FindDirectChildrenOnly);
}

QString Clip::systemClass() const {
    return QString::fromLatin1(metaObject()->className());
}

bool Clip::tap(qreal, qreal) {
    return false;
}
