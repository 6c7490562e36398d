#pragma once
// The accessibility tree of a view, as a screen reader sees it, and the checks every screen
// state passes: each control a role and a name, each board square named after its place.
#include "QuickItems.h"
#include "board/KomaMc.h"
#include "board/ShogiBoard.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>

namespace a11ytest {
inline void walk(QAccessibleInterface *node, QList<QAccessibleInterface *> &out) {
    if (!node)
        return;
    out.append(node);
    for (int k = 0; k < node->childCount(); ++k)
        walk(node->child(k), out);
}

// Every node under the window that is shown.
inline QList<QAccessibleInterface *> shownNodes(QQuickView &view) {
    QList<QAccessibleInterface *> all;
    walk(QAccessible::queryAccessibleInterface(&view), all);
    QList<QAccessibleInterface *> shown;
    for (QAccessibleInterface *n : all)
        if (!n->state().invisible)
            shown.append(n);
    return shown;
}

inline bool interactive(QAccessibleInterface *n) {
    switch (n->role()) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::EditableText:
        return true;
    default:
        break;
    }
    QAccessibleActionInterface *a = n->actionInterface();
    return a && !a->actionNames().isEmpty();
}

inline QString describe(QAccessibleInterface *n) {
    const QObject *o = n->object();
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(int(n->role()))
        .arg(n->text(QAccessible::Name), o ? QString::fromLatin1(o->metaObject()->className()) : QString());
}

// How a square's occupant reads: 先手の歩, 後手の龍.
inline QString pieceWords(int picture) {
    static const QHash<int, QString> names{{1, "歩"},    {2, "香"},    {3, "桂"},  {4, "銀"},  {5, "金"},
                                           {6, "飛"},    {7, "角"},    {8, "玉"},  {11, "と"}, {12, "成香"},
                                           {13, "成桂"}, {14, "成銀"}, {16, "龍"}, {17, "馬"}};
    const bool gote = picture > KomaMc::Gote;
    return (gote ? QStringLiteral("後手の") : QStringLiteral("先手の")) +
           names.value(gote ? picture - KomaMc::Gote : picture);
}

// What square F R should begin with on `board`: "７六 先手の歩", "５五 空き".
inline QString squareWords(const ShogiBoard *board, int file, int rank) {
    static const QString files = QStringLiteral("０１２３４５６７８９");
    static const QString ranks = QStringLiteral("〇一二三四五六七八九");
    QString who = QStringLiteral("空き");
    const QString here = QString::number(file) + QString::number(rank);
    for (int n = 1; n <= 40; ++n) {
        const KomaMc *k = board->koma(n);
        if (k && k->shown() && k->xybn.startsWith(here))
            who = pieceWords(k->picture());
    }
    return QString(files[file]) + ranks[rank] + u' ' + who;
}

inline QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &name) {
    QList<QQuickItem *> out;
    if (!root)
        return out;
    if (root->objectName() == name)
        out << root;
    for (QQuickItem *child : root->childItems())
        out << itemsNamed(child, name);
    return out;
}

// The view's Modal (one per engine): which panel is on top, and what a reader may reach.
inline QObject *modalOf(QQuickView &view) {
    QQmlComponent c(view.engine());
    c.setData("import QtQml\nimport Zavoni.Core\nQtObject { property var modal: Modal }", QUrl());
    QObject *probe = c.create();
    if (!probe)
        return nullptr;
    QObject *modal = probe->property("modal").value<QObject *>();
    delete probe;
    return modal;
}

// The last words the view's Speech was told to say (what its notification node speaks).
inline QString spoken(QQuickView &view) {
    QQmlComponent c(view.engine());
    c.setData("import QtQml\nimport Zavoni.Core\nQtObject { property string words: Speech.words }", QUrl());
    QObject *probe = c.create();
    if (!probe)
        return {};
    const QString words = probe->property("words").toString();
    delete probe;
    return words;
}

// The problems of one screen state, empty when a screen reader can use it: an interactive node
// without a role or a name, a control of ours that is not in the tree, a square misnamed, an
// alert (a reader passes over an alert that appears: notices are spoken through Speech).
inline QStringList problems(QQuickView &view, const ShogiBoard *board = nullptr) {
    QStringList found;
    const QList<QAccessibleInterface *> nodes = shownNodes(view);
    int squares = 0;
    static const QRegularExpression squareName(QStringLiteral("^sq(\\d)(\\d)$"));
    for (QAccessibleInterface *n : nodes) {
        if (n->role() == QAccessible::AlertMessage)
            found << QStringLiteral("an alert: ") + describe(n);
        if (interactive(n) && (n->role() == QAccessible::NoRole || n->text(QAccessible::Name).trimmed().isEmpty()))
            found << QStringLiteral("no role or name: ") + describe(n);
        const QObject *o = n->object();
        const auto m = o ? squareName.match(o->objectName()) : QRegularExpressionMatch();
        if (board && m.hasMatch()) {
            ++squares;
            const QString want = squareWords(board, m.captured(1).toInt(), m.captured(2).toInt());
            if (!n->text(QAccessible::Name).startsWith(want))
                found << QStringLiteral("square %1 reads \"%2\", not \"%3\"")
                             .arg(o->objectName(), n->text(QAccessible::Name), want);
        }
    }
    // Beneath the panel on top nothing is in the tree: no control, no square, no row, no text
    // with its own role. A board covered (by a panel or its promotion prompt) has no square in it.
    QObject *modal = modalOf(view);
    const auto *top = modal ? modal->property("top").value<QQuickItem *>() : nullptr;
    for (QAccessibleInterface *n : nodes) {
        auto *item = qobject_cast<QQuickItem *>(n->object());
        if (!top || !item || item == top || item->isAncestorOf(top))
            continue;
        QVariant reaches;
        QMetaObject::invokeMethod(modal, "reaches", Q_RETURN_ARG(QVariant, reaches),
                                  Q_ARG(QVariant, QVariant::fromValue<QObject *>(item)));
        if (!reaches.toBool())
            found << QStringLiteral("beneath a panel yet in the tree: ") + describe(n);
    }
    bool anyOpen = false;
    for (const QQuickItem *sq : itemsNamed(view.rootObject(), QStringLiteral("sq55"))) {
        const QQuickItem *b = sq->parentItem();
        if (!b->property("a11yCovered").toBool()) {
            anyOpen = true;
            continue;
        }
        for (QAccessibleInterface *n : nodes) {
            const auto *item = qobject_cast<const QQuickItem *>(n->object());
            if (item && item->parentItem() == b && squareName.match(item->objectName()).hasMatch()) {
                found << QStringLiteral("a square of a covered board in the tree: ") + describe(n);
                break;
            }
        }
    }
    if (board && anyOpen && squares != 81)
        found << QStringLiteral("%1 squares in the tree, not 81").arg(squares);
    // A square reads as selected only while a selection shows where it may go (after a move
    // the marker stays on the destination, which is no selection).
    int selected = 0, movable = 0;
    for (QAccessibleInterface *n : nodes) {
        const QObject *o = n->object();
        if (!o || !squareName.match(o->objectName()).hasMatch())
            continue;
        selected += n->text(QAccessible::Name).contains(QStringLiteral("、選択中"));
        movable += n->text(QAccessible::Name).contains(QStringLiteral("、移動できます"));
    }
    if (selected > 1 || (selected == 1 && movable == 0))
        found << QStringLiteral("%1 squares read as selected, with %2 to move to").arg(selected).arg(movable);
    // Each control drawn (Control.qml and the game rows carry an "access" item) is in the tree,
    // unless a panel that takes the touches lies over it: then it is out of it.
    const QList<QQuickItem *> items = view.rootObject()->findChildren<QQuickItem *>(QStringLiteral("access"));
    for (QQuickItem *item : items) {
        if (!item->isVisible() || item->parentItem()->property("picture").toBool())
            continue;
        QAccessibleInterface *n = QAccessible::queryAccessibleInterface(item);
        const bool inTree = n && nodes.contains(n);
        // Drawn disabled, told disabled; drawn able, told able.
        if (inTree && n->state().disabled == item->isEnabled())
            found << QStringLiteral("a control told %1 but drawn otherwise: ")
                             .arg(n->state().disabled ? QStringLiteral("disabled") : QStringLiteral("enabled")) +
                         describe(n);
        if (item->parentItem()->property("a11yCovered").toBool()) {
            if (inTree)
                found << QStringLiteral("a control beneath a panel in the tree: ") + describe(n);
        } else if (!inTree) {
            found << QStringLiteral("a control out of the tree: ") + (n ? describe(n) : QString());
        }
    }
    return found;
}

// The first shown node whose object is named `name`, or whose role and name are these.
inline QAccessibleInterface *byObjectName(QQuickView &view, const QString &name) {
    for (QAccessibleInterface *n : shownNodes(view))
        if (n->object() && n->object()->objectName() == name)
            return n;
    return nullptr;
}
// The node of the item named `name` whether it is in the tree or not (a square beneath a panel).
inline QAccessibleInterface *itemNode(QQuickView &view, const QString &name) {
    QQuickItem *item = itemNamed(view.rootObject(), name);
    return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
}
inline QAccessibleInterface *byName(QQuickView &view, QAccessible::Role role, const QString &name) {
    for (QAccessibleInterface *n : shownNodes(view))
        if (n->role() == role && n->text(QAccessible::Name) == name)
            return n;
    return nullptr;
}

// A press as a screen reader sends it.
inline bool press(QAccessibleInterface *n) {
    if (!n || !n->actionInterface())
        return false;
    n->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

inline QString roleWord(QAccessible::Role r) {
    switch (r) {
    case QAccessible::Button:
        return QStringLiteral("button");
    case QAccessible::PageTab:
        return QStringLiteral("page tab");
    case QAccessible::Dialog:
        return QStringLiteral("dialog");
    case QAccessible::AlertMessage:
        return QStringLiteral("alert");
    case QAccessible::StaticText:
        return QStringLiteral("text");
    case QAccessible::EditableText:
        return QStringLiteral("text field");
    case QAccessible::Window:
        return QStringLiteral("window");
    default:
        return QStringLiteral("role %1").arg(int(r));
    }
}

// One line per shown node, indented by depth: role, name, disabled when it is.
inline void dump(QAccessibleInterface *node, QStringList &out, int depth = 0) {
    if (!node || node->state().invisible)
        return;
    out << QString(depth * 2, u' ') + u'[' + roleWord(node->role()) + QStringLiteral("] ") +
               node->text(QAccessible::Name) + (node->state().disabled ? QStringLiteral(" (disabled)") : QString());
    for (int k = 0; k < node->childCount(); ++k)
        dump(node->child(k), out, depth + 1);
}
// The tree of a view kept as text when ZAVONI_VIEW_OUT names a folder.
inline void keepTree(QQuickView &view, const QString &name) {
    const QString dir = qEnvironmentVariable("ZAVONI_VIEW_OUT");
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return;
    QStringList lines;
    dump(QAccessible::queryAccessibleInterface(&view), lines);
    QFile f(dir + QStringLiteral("/a11y-") + name + QStringLiteral(".txt"));
    if (f.open(QIODevice::WriteOnly))
        f.write((lines.join(u'\n') + u'\n').toUtf8());
}

} // namespace a11ytest
