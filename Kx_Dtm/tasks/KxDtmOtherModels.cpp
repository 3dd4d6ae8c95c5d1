// KxDtmOtherModels: the valid terrain models of the other open projects, in document order.

#include "tasks/KxDtmOtherModels.h"

#include "facade/KxDtmFacade.h"

std::vector<KxDtmFacade*> KxDtmOtherModels::Others(const KxDtmFacade* own, const Projects& projects)
{
    std::vector<KxDtmFacade*> models;
    for (KxProject* project : projects) {
        if (!project) continue;
        // GetFacade, not MakeFacade: a project without a model gets none here.
        auto* model = dynamic_cast<KxDtmFacade*>(project->GetFacade(KxCoorFacadeKind::Dtm));
        // A missing facade and one of another type both arrive as null, tested before IsValid is
        // called. With projects A, own, B the list is A, B, so position 1 means B.
        if (!model || model == own || !model->IsValid()) continue;
        models.push_back(model);
    }
    return models;
}

int KxDtmOtherModels::CountOtherDtms(const KxDtmFacade* own, const Projects& projects)
{
    return static_cast<int>(Others(own, projects).size());
}

QStringList KxDtmOtherModels::FillOtherDtmCombo(const KxDtmFacade* own, const Projects& projects)
{
    QStringList names;
    for (const KxDtmFacade* model : Others(own, projects)) {
        const KxProject* project = model->GetProject();
        // A model without a project still gets an entry, an empty one, so that entry i keeps
        // naming model i of the list.
        names.append(project ? project->GetName(0) : QString());
    }
    return names;
}

KxDtmFacade* KxDtmOtherModels::GetOtherDtm(int position, const KxDtmFacade* own, const Projects& projects)
{
    // The list is made afresh, so a position holds only while the same models stay open and valid.
    // With two models, 0 and 1 give a model, -1 and 2 give null.
    const std::vector<KxDtmFacade*> models = Others(own, projects);
    if (position < 0 || position >= static_cast<int>(models.size())) return nullptr;
    return models[static_cast<std::size_t>(position)];
}

KxDtmFacade* KxDtmOtherModels::GetComboDtm(int current, const KxDtmFacade* own, const Projects& projects)
{
    return GetOtherDtm(current, own, projects);
}
