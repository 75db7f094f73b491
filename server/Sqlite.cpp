/*
 * Wraps a SQLite connection and its prepared statements. A statement is prepared on construction,
 * takes its bound values, is stepped for rows and is finalized on destruction, when its step count
 * is added to the connection's total. Failures are held in the statement, so Bind calls can be
 * chained and the outcome checked once at the end.
 */
#include "server/Sqlite.h"

#include <sqlite3.h>

namespace server {

SqliteDatabase::~SqliteDatabase() { Close(); }

bool SqliteDatabase::Open(const std::string& path) {
    Close();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    // SQLite normally hands back a handle even when opening fails. It is kept so that Error() can
    // give the reason, and IsOpen() may therefore be true after a failure.
    if (sqlite3_open_v2(path.c_str(), &m_Db, flags, nullptr) != SQLITE_OK) return false;
    sqlite3_busy_timeout(m_Db, 2000);
    // A file that is not a database only shows itself on the first read.
    return Run("PRAGMA foreign_keys = ON") && Run("SELECT count(*) FROM sqlite_master");
}

void SqliteDatabase::Close() {
    if (m_Db) sqlite3_close_v2(m_Db);
    m_Db = nullptr;
}

std::string SqliteDatabase::Error() const { return m_Db ? sqlite3_errmsg(m_Db) : "the database is not open"; }

bool SqliteDatabase::Run(std::string_view sql) {
    SqliteStatement statement(*this, sql);
    return statement.Execute();
}

SqliteStatement::SqliteStatement(SqliteDatabase& db, std::string_view sql) : m_Database(db) {
    if (!db.Handle()) return;
    if (sqlite3_prepare_v2(db.Handle(), sql.data(), static_cast<int>(sql.size()), &m_Stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_Stmt);
        m_Stmt = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    // The counter must be read before sqlite3_finalize destroys the statement.
    if (m_Stmt) m_Database.m_Steps += sqlite3_stmt_status(m_Stmt, SQLITE_STMTSTATUS_VM_STEP, 0);
    sqlite3_finalize(m_Stmt);
}

SqliteStatement& SqliteStatement::Bind(int position, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before Step.
    if (m_Stmt && sqlite3_bind_text(m_Stmt, position, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        m_Failed = true;
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int position, int64_t value) {
    if (m_Stmt && sqlite3_bind_int64(m_Stmt, position, value) != SQLITE_OK) m_Failed = true;
    return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int position, const std::optional<std::string>& bytes) {
    if (!m_Stmt) return *this;
    const int rc = bytes ? sqlite3_bind_blob64(m_Stmt, position, bytes->data(), bytes->size(), SQLITE_TRANSIENT)
                         : sqlite3_bind_null(m_Stmt, position);
    if (rc != SQLITE_OK) m_Failed = true;
    return *this;
}

bool SqliteStatement::Step() {
    // Without the m_Done check, another sqlite3_step after the end would run the statement again.
    if (!m_Stmt || m_Failed || m_Done) return false;
    int rc = sqlite3_step(m_Stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) m_Done = true;
    else m_Failed = true;
    return false;
}

bool SqliteStatement::Execute() {
    while (Step()) {
    }
    // A statement that was never prepared leaves m_Done false, so it reports failure.
    return m_Done && !m_Failed;
}

int64_t SqliteStatement::Int(int column) const { return m_Stmt ? sqlite3_column_int64(m_Stmt, column) : 0; }

std::string SqliteStatement::Text(int column) const {
    if (!m_Stmt) return {};
    const unsigned char* text = sqlite3_column_text(m_Stmt, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(m_Stmt, column)));
}

std::optional<std::string> SqliteStatement::Blob(int column) const {
    if (IsNull(column)) return std::nullopt;
    const void* bytes = sqlite3_column_blob(m_Stmt, column);
    const int size = sqlite3_column_bytes(m_Stmt, column);
    // SQLite returns a null pointer for a zero-length BLOB; it becomes an empty string, distinct
    // from NULL's nullopt.
    if (!bytes || size <= 0) return std::string();
    return std::string(static_cast<const char*>(bytes), static_cast<size_t>(size));
}

bool SqliteStatement::IsNull(int column) const { return !m_Stmt || sqlite3_column_type(m_Stmt, column) == SQLITE_NULL; }

} // namespace server
