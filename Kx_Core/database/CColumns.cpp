#include "database/CColumns.h"

#include "database/KxOdbcStatement.h"

void CColumns::Run(KxOdbcStatement& statement)
{
    statement.Columns(m_strQualifierParam, m_strOwnerParam, m_strTableNameParam);
}

void CColumns::ReadRow(const KxOdbcStatement& statement)
{
    m_strQualifier = statement.Text(1);
    m_strOwner = statement.Text(2);
    m_strTableName = statement.Text(3);
    m_strColumnName = statement.Text(4);
    m_nDataType = static_cast<int>(statement.Integer(5));
    m_strTypeName = statement.Text(6);
    m_nPrecision = static_cast<long>(statement.Integer(7));
    m_nLength = static_cast<long>(statement.Integer(8));
    m_nScale = static_cast<int>(statement.Integer(9));
    m_nRadix = static_cast<int>(statement.Integer(10));
    m_nNullable = static_cast<int>(statement.Integer(11));
}
