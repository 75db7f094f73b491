#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// A thin owner of one SQLite connection. Every statement is prepared and its
// values bound, never spliced into the text.
class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // False with Error() when the file cannot be opened as a database.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_Db != nullptr; }
    sqlite3* Handle() const { return m_Db; }
    std::string Error() const;

    // Runs one statement without values or rows (schema, BEGIN, COMMIT).
    bool Run(std::string_view sql);
    // The virtual-machine steps of the statements finished on this connection.
    int64_t Steps() const { return m_Steps; }

private:
    friend class SqliteStatement;
    sqlite3* m_Db = nullptr;
    int64_t m_Steps = 0;
};

class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool IsValid() const { return m_Stmt != nullptr; }
    // Positions count from 1.
    SqliteStatement& Bind(int position, std::string_view text);
    SqliteStatement& Bind(int position, int64_t value);
    // Bytes as a BLOB; nothing binds NULL.
    SqliteStatement& BindBlob(int position, const std::optional<std::string>& bytes);
    // Steps once: true while a row is ready. Done() tells a clean end from a failure.
    bool Step();
    bool Done() const { return m_Done; }
    // Steps to the end; true when the statement ran without error.
    bool Execute();
    int64_t Int(int column) const;
    std::string Text(int column) const;
    // A BLOB's bytes; nothing for NULL.
    std::optional<std::string> Blob(int column) const;
    bool IsNull(int column) const;

private:
    SqliteDatabase& m_Database;
    sqlite3_stmt* m_Stmt = nullptr;
    bool m_Done = false;
    bool m_Failed = false;
};

} // namespace server
