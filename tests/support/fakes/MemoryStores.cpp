#include "MemoryStores.h"

std::optional<QVariant> MemoryStores::read(const QString &store, const QString &name) {
    auto s = data.constFind(store);
    if (s == data.constEnd() || !s->contains(name))
        return std::nullopt;
    return s->value(name);
}

bool MemoryStores::write(const QString &store, const QString &name, const QVariant &value) {
    data[store].insert(name, value);
    ++writes;
    return true;
}
