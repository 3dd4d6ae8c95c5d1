// KxDrawBase: the OKSTRA exchange of a drawing; the work is KxDrawOkstraExchange's.

#include "drawing/KxDrawBase.h"
#include "okstra/KxDrawOkstraExchange.h"
#include "okstra/KxOkstraFile.h"

// A null file gives 0, the same result as an import that drew nothing. The exchange object lives
// for this one call and draws into this drawing.
std::int64_t KxDrawBase::LoadOkstraFile(KxOkstraFile* file, const KxOkstraImportTables& tables)
{
    if (!file) return 0;
    return KxDrawOkstraExchange(*this).Import(*file, tables);
}

int KxDrawBase::SaveOkstraFile(const KxOkstraSaveHeader& header, const KxOkstraExportTables& tables, bool withSlopes,
                               KxFeedback& feedback)
{
    return KxDrawOkstraExchange(*this).Export(header, tables, withSlopes, feedback);
}
