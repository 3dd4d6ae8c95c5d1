#include "database/CTables.h"

#include "database/KxOdbcStatement.h"

void CTables::Run(KxOdbcStatement& statement)
{
    statement.Tables(m_strQualifierParam, m_strOwnerParam, m_strNameParam, m_strTypeParam);
}

void CTables::ReadRow(const KxOdbcStatement& statement)
{
    m_strQualifier = statement.Text(1);
    m_strOwner = statement.Text(2);
    m_strName = statement.Text(3);
    m_strType = statement.Text(4);
    m_strRemarks = statement.Text(5);
}
