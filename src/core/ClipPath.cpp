#include "ClipPath.h"

Clip *clipAtPath(Clip *root, const QString &path) {
    Clip *at = root;
    for (const QString &step : path.split(u'/', Qt::SkipEmptyParts)) {
        if (!at)
            return nullptr;
        Clip *next = at->child(step);
        if (!next) {
            for (Clip *c : at->clips())
                if (c->systemClass() == step) {
                    next = c;
                    break;
                }
        }
        if (!next)
            next = at->findChild<Clip *>(step);
        at = next;
    }
    return at;
}
