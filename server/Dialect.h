#pragma once
// Everything that differs between the two database engines at the level of SQL, in one place:
// the server's statements and migrations are written once, in SQLite's spelling, and this
// turns them into PostgreSQL's where needed. The drivers themselves live in Db.cpp, and differ
// below the SQL only in what the callers never see: a new row's id (last_insert_rowid, or
// lastval() of the row's identity sequence), booleans (read as 0 and 1), blobs (bytea sent
// as binary) and integers (bound as bigint, SQLite's integer size).
#include <string>
#include <string_view>
#include <vector>

namespace zs {

enum class Engine { Sqlite, Postgres };

// A database target names PostgreSQL by its URI scheme; anything else is an SQLite file.
Engine engineOf(std::string_view target);

namespace dialect {

// A statement as the engine wants it. For PostgreSQL:
//  - placeholders `?` and `?N` become `$N`;
//  - IFNULL(a, b) becomes COALESCE(a, b), the two-argument scalar MAX/MIN become GREATEST/LEAST;
//  - INSERT OR IGNORE becomes INSERT … ON CONFLICT DO NOTHING.
// Upserts (ON CONFLICT … DO UPDATE) are spelled alike in both and pass through.
std::string statement(Engine engine, std::string_view sql);

// A migration step as the engine wants it: on PostgreSQL INTEGER becomes BIGINT (SQLite's
// integers are 64-bit), INTEGER PRIMARY KEY an identity column (SQLite's rowid alias),
// BLOB becomes BYTEA, and the few steps that use SQLite-only syntax (triggers) have their own text.
std::string migration(Engine engine, int step, const char *common);

// Statements run on every new connection (SQLite's PRAGMAs; nothing on PostgreSQL).
std::vector<const char *> connectionSetup(Engine engine);

// The write transaction. SQLite: BEGIN IMMEDIATE takes the file's write lock at once.
// PostgreSQL: READ COMMITTED, said explicitly; each write takes the row locks it needs
// (lockGame, lockUser in Db.h), so that read-then-write steps (the turn change at a deadline,
// counters, numbering, charges) stay exactly-once across processes while writes to different
// games and accounts run side by side.
std::vector<const char *> beginWrite(Engine engine);
// Taken inside the write transaction of the start-up steps (migrations, the demo seed), so that
// servers starting together run them once: a transaction-scoped advisory lock on PostgreSQL,
// nothing on SQLite (nullptr), whose write lock serves.
const char *startupLock(Engine engine);
// A read transaction whose reads all see one snapshot.
const char *beginRead(Engine engine);

// Where the schema version is kept: SQLite's user_version, a one-row table on PostgreSQL.
const char *schemaVersionSetup(Engine engine); // nullptr: nothing to set up
const char *readSchemaVersion(Engine engine);
std::string writeSchemaVersion(Engine engine, int version);

} // namespace dialect
} // namespace zs
