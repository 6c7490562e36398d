#pragma once
#include <QQuickItem>
#include <QString>

// The first item named `name` among `root` and the items drawn in it (a Repeater's and a list's
// rows too).
inline QQuickItem *itemNamed(QQuickItem *root, const QString &name) {
    if (!root || root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = itemNamed(child, name))
            return found;
    return nullptr;
}
