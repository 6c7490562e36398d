/*
 * Reads the table list, columns and foreign keys out of the SQLite file itself, sorts the tables
 * so that each row's references exist before it is inserted, and then streams one table after
 * another into PostgreSQL. The target's catalogue is consulted per table, so a missing table or
 * column stops the copy. Both ends go through prepared statements that their connection caches,
 * which is why helpers reset them after use. An exception anywhere in the loop unwinds the
 * Transaction, whose destructor rolls the target back.
 */
#include "Copy.h"

#include "Storage.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

namespace zs {
namespace {

// Kept by triggers on the other tables while they are copied; taken from the source last.
const std::set<std::string> kDerived = {"settings", "game_counts", "standard_comment_counts"};

// Identifiers cannot be bound as parameters, so they are spliced into the SQL in double quotes
// with inner quotes doubled: a"b becomes "a""b".
std::string quoted(const std::string &name) {
    std::string out = "\"";
    for (char c : name)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

struct Column {
    std::string name;
    bool blob = false;
};

struct Table {
    std::string name;
    std::vector<Column> columns;
    std::set<std::string> references; // the tables its foreign keys name
};

std::vector<Table> sourceTables(Db &db) {
    std::vector<Table> tables;
    Stmt &s =
        db.prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    while (s.step())
        tables.push_back({s.text(0), {}, {}});
    s.reset();
    // The names are collected first, then each is looked up. Both lookups have constant SQL, so
    // every pass gets the same cached statement with a new name bound.
    for (Table &t : tables) {
        Stmt &c = db.prepare("SELECT name, type FROM pragma_table_info(?) ORDER BY cid");
        c.bind(1, t.name);
        while (c.step())
            t.columns.push_back({c.text(0), c.text(1) == "BLOB"});
        c.reset();
        Stmt &f = db.prepare("SELECT \"table\" FROM pragma_foreign_key_list(?)");
        f.bind(1, t.name);
        // A table's reference to itself is left out: copyOrder would otherwise wait for the table
        // to be done before taking it.
        while (f.step())
            if (f.text(0) != t.name)
                t.references.insert(f.text(0));
        f.reset();
    }
    return tables;
}

// Referenced tables before the tables that refer to them, the derived ones last.
std::vector<Table> copyOrder(std::vector<Table> tables) {
    std::vector<Table> ordered;
    std::set<std::string> done;
    // One table leaves the list per pass. With games referring to users, the first pass skips
    // games and takes users, and the second finds games ready. A derived table is taken only when
    // no other is ready, without a look at its own references.
    while (!tables.empty()) {
        auto next = std::find_if(tables.begin(), tables.end(), [&](const Table &t) {
            return !kDerived.count(t.name) && std::all_of(t.references.begin(), t.references.end(),
                                                          [&](const std::string &r) { return done.count(r) != 0; });
        });
        if (next == tables.end())
            next = std::find_if(tables.begin(), tables.end(), [](const Table &t) { return kDerived.count(t.name); });
        if (next == tables.end())
            throw DbError("copy: the tables' foreign keys form a cycle");
        // The name must be noted before the move below empties it.
        done.insert(next->name);
        ordered.push_back(std::move(*next));
        tables.erase(next);
    }
    return ordered;
}

std::set<std::string> targetColumns(Db &db, const std::string &table) {
    std::set<std::string> out;
    Stmt &s = db.prepare("SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema() "
                         "AND table_name = ?");
    s.bind(1, table);
    while (s.step())
        out.insert(s.text(0));
    s.reset();
    return out;
}

// The identity columns of the target's tables, whose sequences must pass the copied ids.
std::vector<std::pair<std::string, std::string>> identities(Db &db) {
    std::vector<std::pair<std::string, std::string>> out;
    Stmt &s = db.prepare("SELECT table_name, column_name FROM information_schema.columns WHERE table_schema = "
                         "current_schema() AND is_identity = 'YES' ORDER BY table_name");
    while (s.step())
        out.emplace_back(s.text(0), s.text(1));
    s.reset();
    return out;
}

} // namespace

void copyDatabase(const std::string &from, const std::string &to, std::ostream &out) {
    if (engineOf(from) != Engine::Sqlite || engineOf(to) != Engine::Postgres)
        throw DbError("copy: from an SQLite file to a postgresql:// database");
    // Checked before opening, because SQLite connections are opened with the create flag and a
    // mistyped path would yield a new, empty database.
    if (!std::filesystem::is_regular_file(from))
        throw DbError("copy: no database file " + from);
    Storage source(from);
    Storage target(to);
    auto src = source.acquire();
    auto dst = target.acquire();
    const std::vector<Table> tables = copyOrder(sourceTables(*src));

    // The source is read in one snapshot, the target written in one transaction.
    src->exec("BEGIN");
    Transaction tx(*dst);
    for (const Table &t : tables) {
        const std::set<std::string> have = targetColumns(*dst, t.name);
        if (have.empty())
            throw DbError("copy: the target has no table " + t.name);
        // The inserts into the earlier tables have already fired the triggers that fill these, so
        // their rows are cleared to make room for the source's own.
        if (kDerived.count(t.name)) {
            dst->exec(("DELETE FROM " + quoted(t.name)).c_str());
        } else if (dst->queryInt("SELECT EXISTS(SELECT 1 FROM " + quoted(t.name) + ")").value_or(0)) {
            throw DbError("copy: the target already holds rows of " + t.name + "; copy into an empty database");
        }
        std::vector<Column> columns = t.columns;
        // SQLite's rowid orders rows where a table has no key of its own; PostgreSQL keeps it as
        // a column of that name.
        if (have.count("rowid") &&
            std::none_of(columns.begin(), columns.end(), [](const Column &c) { return c.name == "rowid"; }))
            columns.push_back({"rowid", false});
        // One column list serves both statements, so position i means the same column in each.
        // Columns id and name give "id", "name" and the marks ?, ?.
        std::string names, marks;
        for (const Column &c : columns) {
            if (!have.count(c.name))
                throw DbError("copy: the target's " + t.name + " has no column " + c.name);
            names += (names.empty() ? "" : ", ") + quoted(c.name);
            marks += marks.empty() ? "?" : ", ?";
        }
        Stmt &read = src->prepare("SELECT " + names + " FROM " + quoted(t.name));
        // Without OVERRIDING SYSTEM VALUE, PostgreSQL refuses explicit ids for columns that are
        // GENERATED ALWAYS AS IDENTITY.
        Stmt &write = dst->prepare("INSERT INTO " + quoted(t.name) + "(" + names +
                                   ") OVERRIDING SYSTEM VALUE VALUES (" + marks + ")");
        long long rows = 0;
        while (read.step()) {
            write.reset();
            for (std::size_t i = 0; i < columns.size(); ++i) {
                const int k = static_cast<int>(i);
                // Result columns count from 0, parameters from 1. NULL is tested first because
                // text() would turn it into an empty string. Other values travel as untyped text,
                // which the server converts to the column's type.
                if (read.isNull(k))
                    write.bindNull(k + 1);
                else if (columns[i].blob)
                    write.bindBlob(k + 1, read.text(k));
                else
                    write.bind(k + 1, read.text(k));
            }
            write.run();
            ++rows;
        }
        read.reset();
        out << t.name << ": " << rows << " rows\n";
    }
    // With false as its last argument, setval makes the next id exactly the given number: 42 after
    // a highest id of 41, 1 for an empty table. pg_get_serial_sequence parses its first argument
    // as an identifier but takes the second literally, so only the table is quoted.
    for (const auto &[table, column] : identities(*dst))
        dst->queryInt("SELECT setval(pg_get_serial_sequence(?1, ?2), (SELECT COALESCE(MAX(" + quoted(column) +
                          "), 0) + 1 FROM " + quoted(table) + "), false)",
                      quoted(table), column);
    tx.commit();
    src->exec("COMMIT");
}

} // namespace zs
