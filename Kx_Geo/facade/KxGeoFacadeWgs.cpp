// KxGeoFacade: the project's points loaded from and saved into WGS point files (see KxGeoFacade.h). Both run through
// KxWgsFileRoad, which converts a receiver's file into a native one before it is loaded and makes the export's
// checks before the project writes.

#include "facade/KxGeoFacade.h"

#include "app/KxCoreServices.h"
#include "obsanalysis/KxWgsPointFiles.h"
#include "wgsfiles/KxWgsFileRoad.h"

int KxGeoFacade::LoadWgsFile(int mode, KxFeedback& feedback)
{
    KxStdType* types = KxCoreServices::IsInstalled() ? Core().GetStdType() : nullptr;
    KxObjectTypes* objectTypes = KxCoreServices::IsInstalled() ? Core().GetObjectTypes() : nullptr;
    KxWgsFileRoad road(feedback, m_project, types, objectTypes, mode);
    return KxWgsPointFiles::Load(m_project, types, m_wgsFileName, mode, road);
}

int KxGeoFacade::SaveWgsFile(int mode, KxFeedback& feedback)
{
    KxStdType* types = KxCoreServices::IsInstalled() ? Core().GetStdType() : nullptr;
    KxWgsFileRoad road(feedback, m_project, types, nullptr, mode);
    return KxWgsPointFiles::Save(m_project, types, m_wgsFileName, mode, road);
}
