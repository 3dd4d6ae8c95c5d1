#pragma once
// KxDtmOtherModels: the terrain models of the other open projects that a task may work against (the earlier
// survey of a volume run, the second model of a merge). A model counts when its project is open, its model exists
// (it is not made here), it is valid and it is not the task's own; the list keeps the document order. The projects
// are handed in, the program's open projects (KxProject::GetOpenProjects) unless told otherwise. The choice box of a
// dialog is filled from ComboNames and its current entry turned back into a model by GetComboDtm. UI thread only.

#include "api/KxProject.h"

#include <QStringList>

#include <vector>

class KxDtmFacade;

class KxDtmOtherModels
{
public:
    using Projects = std::vector<KxProject*>;

    /// The number of other models beside the own one (may be null: every valid model counts).
    static int CountOtherDtms(const KxDtmFacade* own, const Projects& projects = KxProject::GetOpenProjects());
    /// The entries of the choice box in order: each other model's project name (KxProject::GetName with 0). The
    /// first entry is the one to select.
    static QStringList FillOtherDtmCombo(const KxDtmFacade* own,
                                         const Projects& projects = KxProject::GetOpenProjects());
    /// The other model at the position (from 0), or null outside the list.
    static KxDtmFacade* GetOtherDtm(int position, const KxDtmFacade* own,
                                    const Projects& projects = KxProject::GetOpenProjects());
    /// The other model of the choice box's current entry (its index from 0, -1 for none), or null.
    static KxDtmFacade* GetComboDtm(int current, const KxDtmFacade* own,
                                    const Projects& projects = KxProject::GetOpenProjects());

private:
    /// The other models in document order.
    static std::vector<KxDtmFacade*> Others(const KxDtmFacade* own, const Projects& projects);
};
