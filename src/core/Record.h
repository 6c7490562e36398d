#pragma once
#include <QHash>
#include <QMap>
#include <QString>

// One answer of the server, or one entry of a cache: field name -> text. An absent key is
// not the empty text.
using Record = QHash<QString, QString>;

// A paged list: rows numbered from 1 across pages, row (page - 1) * perPage + i, and the
// list's own values (mx, mp, date, page, ...).
struct Rows {
    QMap<int, Record> rows;
    Record info;
    bool isEmpty() const { return rows.isEmpty() && info.isEmpty(); }
    void clear() {
        rows.clear();
        info.clear();
    }
    bool has(int slot) const { return rows.contains(slot); }
};

// Details keyed by an id (game type id, standard type id, record number, ...).
using Details = QHash<QString, Record>;
// A paged list per id (comments of a game, standards of a category, ...).
using RowsById = QHash<QString, Rows>;

// A request form: names and texts in the order they were added.
class Form {
public:
    Form &add(const QString &name, const QString &value) {
        fields_.append({name, value});
        return *this;
    }
    Form &add(const QString &name, int value) { return add(name, QString::number(value)); }
    bool has(const QString &name) const {
        for (const auto &f : fields_)
            if (f.first == name)
                return true;
        return false;
    }
    QString value(const QString &name) const {
        for (const auto &f : fields_)
            if (f.first == name)
                return f.second;
        return {};
    }
    const QList<QPair<QString, QString>> &fields() const { return fields_; }

private:
    QList<QPair<QString, QString>> fields_;
};
