/*
 * Wraps statements in BEGIN and END, joining an outer transaction when one is already open, so
 * only the outermost END commits.
 */
#include "app/store/SQLiteAutoTransaction.h"

#include "app/store/SQLiteDB.h"

SQLiteAutoTransaction::SQLiteAutoTransaction(SQLiteDB* db) : m_db(db)
{
    if (!m_db) return;
    if (m_db->IsOpen()) {
        // Autocommit is off exactly while a transaction is open, so 0 means an outer one runs and
        // this object neither begins nor ends.
        m_nested = sqlite3_get_autocommit(m_db->Handle()) == 0;
        if (!m_nested) m_db->Execute("BEGIN");
    }
    m_active = true;
}

SQLiteAutoTransaction::~SQLiteAutoTransaction()
{
    if (m_active && m_db && !m_nested) m_db->Execute("END");
    m_active = false;
}

bool SQLiteAutoTransaction::Begin()
{
    if (m_active || !m_db) return false;
    m_active = true;
    if (!m_db->IsOpen()) return false;
    return m_db->Execute("BEGIN") == SQLITE_OK;
}

bool SQLiteAutoTransaction::Commit()
{
    if (!m_db) return false;
    m_active = false;
    if (!m_db->IsOpen()) return false;
    if (m_nested) return true; // the outer transaction commits
    return m_db->Execute("END") == SQLITE_OK;
}
