#pragma once
// KxRecordset: one record set (a query result) on the connection of a KxDatabase. It must not outlive that
// KxDatabase. A database NULL comes back as the text "NULL", which the readers of the tables take for an absent
// value. A refused query throws KxDatabaseException.
//
// UI thread only.

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class KxDatabase;

class KxRecordset
{
public:
    /// Open types: 0 dynaset, 1 snapshot, 2 forward only.
    enum OpenType : unsigned
    {
        dynaset = 0,
        snapshot = 1,
        forwardOnly = 2,
    };

    explicit KxRecordset(KxDatabase* database);
    ~KxRecordset();
    KxRecordset(const KxRecordset&) = delete;
    KxRecordset& operator=(const KxRecordset&) = delete;

    /// Runs the query and stands on its first row; 1, or throws KxDatabaseException. Options are not used.
    int Open(unsigned openType, const QString& sql, unsigned options = 0);
    /// The same with `values` bound to the "?" of the query in order.
    int Open(unsigned openType, const QString& sql, const QVariantList& values);
    void Move(int rows);
    void MoveNext();
    void Close();
    /// Whether the open set can be updated: never through this layer (updates go through statements).
    int CanUpdate() const { return 0; }
    int IsEOF() const { return m_eof ? 1 : 0; }
    void GetFieldValue(const QString& column, QString& value) const;
    void GetFieldValue(int index, QString& value) const;
    /// Whether the column at that 0-based position of the current row holds a database NULL.
    bool IsFieldNull(int index) const { return m_query.isNull(index); }

private:
    void Stand(bool onRow);

    QSqlQuery m_query;
    bool m_open = false;
    bool m_eof = true;
};
