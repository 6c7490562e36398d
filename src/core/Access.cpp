#include "Access.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
// The Accessible attached object of a QML item (Qt's QQuickAccessibleAttached, a child of the
// item), read through its properties: its type is not public.
QObject *attachedOf(const QObject *item) {
    for (QObject *child : item->children())
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child;
    return nullptr;
}

bool isField(const QObject *o) {
    return o->inherits("QQuickTextInput") || o->inherits("QQuickTextEdit");
}
bool isControlNode(const QObject *o) {
    return o->objectName() == QLatin1String("access");
}

// What both kinds share: the place in the tree Qt Quick gives an item (under the nearest
// ancestor that is in the tree, else the window), the attached object's words and role, the
// item's place on the screen, and the state as it is drawn.
class ItemAccessible : public QAccessibleObject {
public:
    explicit ItemAccessible(QQuickItem *item) : QAccessibleObject(item) {}
    QQuickItem *item() const { return static_cast<QQuickItem *>(object()); }
    QObject *attached() const { return attachedOf(item()); }

    QWindow *window() const override { return item()->window(); }
    QAccessibleInterface *parent() const override {
        QQuickWindow *w = item()->window();
        for (QQuickItem *p = item()->parentItem(); p; p = p->parentItem()) {
            if (w && p == w->contentItem())
                break;
            if (QAccessibleInterface *i = QAccessible::queryAccessibleInterface(p))
                return i;
        }
        return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        const QObject *a = attached();
        if (!a)
            return {};
        if (t == QAccessible::Name)
            return a->property("name").toString();
        if (t == QAccessible::Description)
            return a->property("description").toString();
        return {};
    }
    QAccessible::Role role() const override {
        const QObject *a = attached();
        return a ? QAccessible::Role(a->property("role").toInt()) : QAccessible::NoRole;
    }
    QRect rect() const override {
        const QQuickItem *i = item();
        const QQuickWindow *w = i->window();
        if (!w)
            return {};
        const QRectF r = i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
        return QRect(w->mapToGlobal(r.topLeft().toPoint()), r.size().toSize());
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        const QQuickItem *i = item();
        const QQuickWindow *w = i->window();
        s.invisible = !w || !w->isVisible() || !i->isVisible() || qFuzzyIsNull(i->opacity());
        // Drawn disabled, told disabled (Qt Quick leaves the item's enabled out of its state).
        s.disabled = !i->isEnabled();
        s.focusable = i->activeFocusOnTab() || (attached() && attached()->property("focusable").toBool());
        s.focused = i->hasActiveFocus();
        return s;
    }
};

// A control's node: a button a reader presses, enabled or not as it is drawn.
class ControlAccessible : public ItemAccessible, public QAccessibleActionInterface {
public:
    explicit ControlAccessible(QQuickItem *item) : ItemAccessible(item) {
        QObject::connect(item, &QQuickItem::enabledChanged, item, [item] {
            QAccessible::State changed;
            changed.disabled = true;
            QAccessibleStateChangeEvent ev(item, changed);
            QAccessible::updateAccessibility(&ev);
        });
    }
    void *interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override {
        // A control drawn disabled is pressed anyway: its guard decides, as for a touch.
        if (QObject *a = attached(); a && name == pressAction())
            QMetaObject::invokeMethod(a, "pressAction");
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

// A text field: editable through the reader, read through the text interface; what a reader
// writes reaches the form as typing does.
class FieldAccessible : public ItemAccessible,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface,
                        public QAccessibleActionInterface {
public:
    explicit FieldAccessible(QQuickItem *item) : ItemAccessible(item) {}
    void *interface_cast(QAccessible::InterfaceType t) override {
        switch (t) {
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface *>(this);
        case QAccessible::EditableTextInterface:
            return readOnly() ? nullptr : static_cast<QAccessibleEditableTextInterface *>(this);
        case QAccessible::ActionInterface:
            return static_cast<QAccessibleActionInterface *>(this);
        default:
            return nullptr;
        }
    }
    QAccessible::Role role() const override {
        const QAccessible::Role r = ItemAccessible::role();
        return r == QAccessible::NoRole || r == QAccessible::Client ? QAccessible::EditableText : r;
    }
    QAccessible::State state() const override {
        QAccessible::State s = ItemAccessible::state();
        s.focusable = true;
        s.editable = !readOnly();
        s.readOnly = readOnly();
        s.multiLine = item()->inherits("QQuickTextEdit");
        s.passwordEdit = secret();
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return shown();
        return ItemAccessible::text(t);
    }

    // ---- text ----
    QString all() const { return item()->property("text").toString(); }
    bool secret() const { return item()->property("echoMode").toInt() == 2; } // TextInput.Password
    bool readOnly() const { return item()->property("readOnly").toBool(); }
    // A password is read as the dots drawn.
    QString shown() const { return secret() ? item()->property("displayText").toString() : all(); }
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }
    int cursorPosition() const override { return item()->property("cursorPosition").toInt(); }
    void setCursorPosition(int position) override { item()->setProperty("cursorPosition", position); }
    int selectionCount() const override {
        return item()->property("selectionStart").toInt() != item()->property("selectionEnd").toInt() ? 1 : 0;
    }
    void selection(int index, int *start, int *end) const override {
        *start = *end = 0;
        if (index == 0 && selectionCount() == 1) {
            *start = item()->property("selectionStart").toInt();
            *end = item()->property("selectionEnd").toInt();
        }
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { QMetaObject::invokeMethod(item(), "deselect"); }
    void setSelection(int, int start, int end) override {
        QMetaObject::invokeMethod(item(), "select", Q_ARG(int, start), Q_ARG(int, end));
    }
    // Offsets by character; a word, line or sentence is the whole text (a field holds one short line).
    QString textAt(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const {
        const QString s = shown();
        if (offset < 0 || offset >= s.size()) {
            *start = *end = -1;
            return {};
        }
        if (boundary == QAccessible::CharBoundary) {
            *start = offset;
            *end = offset + 1;
            return s.mid(offset, 1);
        }
        *start = 0;
        *end = int(s.size());
        return s;
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType b, int *start, int *end) const override {
        return textAt(offset, b, start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType b, int *start, int *end) const override {
        if (b == QAccessible::CharBoundary)
            return textAt(offset - 1, b, start, end);
        *start = *end = -1;
        return {};
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType b, int *start, int *end) const override {
        if (b == QAccessible::CharBoundary)
            return textAt(offset + 1, b, start, end);
        *start = *end = -1;
        return {};
    }
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *start, int *end) const override {
        *start = *end = offset;
        return {};
    }

    // ---- editing ----
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString &text) override {
        if (readOnly())
            return;
        QString s = all();
        start = qBound(0, start, int(s.size()));
        end = qBound(start, end, int(s.size()));
        s.replace(start, end - start, text);
        screenReader::setFieldText(item(), s);
        setCursorPosition(start + int(text.size()));
    }

    // ---- actions ----
    // A field that enters what it holds when pressed (a typed move) says so with `takesPress`.
    bool takesPress() const { return item()->property("takesPress").toBool(); }
    QStringList actionNames() const override {
        return takesPress() ? QStringList{pressAction(), setFocusAction()} : QStringList{setFocusAction()};
    }
    void doAction(const QString &name) override {
        if (name == setFocusAction())
            item()->forceActiveFocus(Qt::OtherFocusReason);
        else if (QObject *a = attached(); a && name == pressAction() && takesPress())
            QMetaObject::invokeMethod(a, "pressAction");
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

QAccessibleInterface *factory(const QString &, QObject *object) {
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item)
        return nullptr;
    const bool field = isField(item);
    if (!field && !isControlNode(item))
        return nullptr;
    // As Qt Quick does: an item is in the tree once a view gives it an Accessible property,
    // and not while that says it is ignored.
    const QObject *a = attachedOf(item);
    if (!a || a->property("ignored").toBool())
        return nullptr;
    if (field)
        return new FieldAccessible(item);
    return new ControlAccessible(item);
}
} // namespace

namespace screenReader {
void install() {
    static bool done = false;
    if (done)
        return;
    done = true;
    // Factories installed later are asked first.
    QAccessible::installFactory(factory);
}

void setFieldText(QQuickItem *field, const QString &text) {
    field->setProperty("text", text);
    if (field->inherits("QQuickTextInput"))
        QMetaObject::invokeMethod(field, "textEdited");
}
} // namespace screenReader
