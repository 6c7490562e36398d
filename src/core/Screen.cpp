#include "Screen.h"
#include "Btn.h"
#include "ControlTable.h"

#include <QVariant>

Screen::Screen(Application *application, QObject *parent, const QString &memberName)
    : Clip(parent, memberName), application_(application) {
    setShown(false);
}

void Screen::display() {
    displayFlg = true;
    setShown(true);
    if (shownState_)
        gotoState(shownState_);
    emit changed();
}

void Screen::unDisplay() {
    displayFlg = false;
    setShown(false);
    if (hiddenState_)
        gotoState(hiddenState_);
    emit changed();
}

QVariantMap Screen::fields() const {
    return {{QStringLiteral("displayFlg"), displayFlg}};
}

Btn *Screen::addBtn(const char *className, std::function<void()> op) {
    const QString cls = QString::fromLatin1(className);
    return addBtn(ControlTable::memberName(cls).toLatin1().constData(), className, std::move(op));
}

Btn *Screen::addBtn(const char *memberName, const char *className, std::function<void()> op) {
    Btn *btn = application_->makeBtn(this, QString::fromLatin1(memberName), QString::fromLatin1(className));
    if (op)
        btn->onPress(std::move(op));
    return btn;
}

Screen *Screen::keyScreen(const QList<Clip *> &drawn) {
    for (auto it = drawn.crbegin(); it != drawn.crend(); ++it) {
        auto *screen = qobject_cast<Screen *>(*it);
        if (!screen || !screen->displayFlg || !screen->reachable())
            continue;
        if (Screen *panel = keyScreen(screen->clips()))
            return panel;
        if (screen->takesKeys())
            return screen;
    }
    return nullptr;
}

bool Screen::keyPress(int key) {
    Btn *control = keyControl(key);
    return control && control->press();
}
