#include "database/KxRecordset.h"

#include "database/KxDatabase.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QVariant>

namespace
{
QString RecordsetText(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("NULL") : value.toString();
}
} // namespace

KxRecordset::KxRecordset(KxDatabase* database) : m_query(database->GetDatabase()) {}

KxRecordset::~KxRecordset()
{
    Close();
}

int KxRecordset::Open(unsigned openType, const QString& sql, unsigned)
{
    return Open(openType, sql, QVariantList());
}

int KxRecordset::Open(unsigned openType, const QString& sql, const QVariantList& values)
{
    Close();
    m_query.setForwardOnly(openType == forwardOnly);
    bool ok = m_query.prepare(sql);
    for (const QVariant& value : values)
        m_query.addBindValue(value);
    ok = ok && m_query.exec();
    if (!ok) throw KxDatabaseException(m_query.lastError().text());
    m_open = true;
    Stand(m_query.next());
    return 1;
}

void KxRecordset::Stand(bool onRow)
{
    m_eof = !onRow;
    if (!m_query.lastError().isValid() || onRow) return;
    const QString why = m_query.lastError().text();
    if (!why.trimmed().isEmpty()) throw KxDatabaseException(why);
}

void KxRecordset::Move(int rows)
{
    if (m_open) Stand(m_query.seek(rows, true));
}

void KxRecordset::MoveNext()
{
    if (m_open && !m_eof) Stand(m_query.next());
}

void KxRecordset::Close()
{
    if (!m_open) return;
    m_query.finish();
    m_open = false;
    m_eof = true;
}

void KxRecordset::GetFieldValue(const QString& column, QString& value) const
{
    value = RecordsetText(m_query.value(column));
}

void KxRecordset::GetFieldValue(int index, QString& value) const
{
    value = RecordsetText(m_query.value(index));
}
