// KxCoorBase: the point list of the project, asked through the point store's list dialog.

#include "coorbase/KxCoorBase.h"

#include "points/KxPointReports.h"

void KxCoorBase::ListPoints(int markedOnly, int ask)
{
    if (m_pPtArray) KxPointReports(*m_pPtArray).Report(markedOnly, GetName(0), GetRefSysName(), ask);
}
