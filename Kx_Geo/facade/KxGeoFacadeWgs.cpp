// KxGeoFacade: the project's points loaded from and saved into WGS point files (see KxGeoFacade.h).

#include "facade/KxGeoFacade.h"

#include "app/KxCoreServices.h"
#include "obsanalysis/KxWgsPointFiles.h"

namespace
{
KxStdType* WgsFileTypes()
{
    return KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetStdType() : nullptr;
}
} // namespace

int KxGeoFacade::LoadWgsFile(int mode, KxFeedback& feedback)
{
    return KxWgsPointFiles::Load(m_project, WgsFileTypes(), m_wgsFileName, mode, feedback);
}

int KxGeoFacade::SaveWgsFile(int mode, KxFeedback& feedback)
{
    return KxWgsPointFiles::Save(m_project, WgsFileTypes(), m_wgsFileName, mode, feedback);
}
