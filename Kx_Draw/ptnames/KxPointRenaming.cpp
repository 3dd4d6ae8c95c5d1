#include "ptnames/KxPointRenaming.h"

#include "coorbase/KxCoorBase.h"
#include "ptnames/KxNameCutCheck.h"

void KxPointRenaming::Clear()
{
    m_points.clear();
    m_names.clear();
}

void KxPointRenaming::Add(std::int64_t point, const QString& name)
{
    m_points.push_back(point);
    m_names << name.trimmed();
}

int KxPointRenaming::Apply(KxCoorBase& base, unsigned helpId, KxFeedback& feedback) const
{
    if (m_points.empty()) return 0;
    base.LockEdit(0);
    return KxNameCutCheck::Commit(base, m_points, m_names, helpId, feedback);
}
