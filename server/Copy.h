#pragma once
// Moving a community from its SQLite file to a PostgreSQL database: every table, row for row,
// in one transaction, with the identity sequences moved past the copied ids, so that the
// servers on PostgreSQL go on where the SQLite server stopped (sessions included).
#include <ostream>
#include <string>

namespace zs {

// Copies the SQLite database `from` (brought to this build's schema first, as a server start
// would) into the PostgreSQL database `to`, which must hold no community yet (the schema is
// made when missing). Reports each table's rows on `out`; throws DbError on any failure, in
// which case nothing was written to `to` beyond its schema.
void copyDatabase(const std::string &from, const std::string &to, std::ostream &out);

} // namespace zs
