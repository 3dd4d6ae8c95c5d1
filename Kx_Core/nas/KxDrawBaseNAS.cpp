// KxDrawBase: the NAS drawing import, which lives above the drawing store with the NAS records
// (nas/KxDrawNASImport.h).
#include "drawing/KxDrawBase.h"
#include "nas/KxDrawNASImport.h"

int KxDrawBase::LoadNASFile(const QString& fileName, int scope, const KxNASImportTables& tables,
                            KxNASFeatureLists& features, KxFeedback& feedback)
{
    return KxDrawNASImport(*this, tables, feedback).Run(fileName, scope, features);
}
