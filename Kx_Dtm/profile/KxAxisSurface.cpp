// The road surface of an alignment: its pavement book in the project's profile collection. It sits with the
// profiles because the collection holds the books; the alignment model below it only names the surface.

#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "profile/KxProfilesFacade.h"

KxSurface* KxAxis::GetSurface(const KxProject& project) const
{
    const auto* profiles = dynamic_cast<const KxProfilesFacade*>(project.GetFacade(KxCoorFacadeKind::Profiles));
    return profiles ? profiles->GetSurface(this) : nullptr;
}
