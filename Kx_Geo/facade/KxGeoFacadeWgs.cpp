// KxGeoFacade: the project's points loaded from and saved into WGS point files (see KxGeoFacade.h).

#include "facade/KxGeoFacade.h"

#include "app/KxCoreServices.h"
#include "obsanalysis/KxWgsPointFiles.h"

int KxGeoFacade::LoadWgsFile(int mode, KxFeedback& feedback)
{
    KxStdType* types = KxCoreServices::IsInstalled() ? Core().GetStdType() : nullptr;
    return KxWgsPointFiles::Load(m_project, types, m_wgsFileName, mode, feedback);
}

int KxGeoFacade::SaveWgsFile(int mode, KxFeedback& feedback)
{
    KxStdType* types = KxCoreServices::IsInstalled() ? Core().GetStdType() : nullptr;
    return KxWgsPointFiles::Save(m_project, types, m_wgsFileName, mode, feedback);
}
