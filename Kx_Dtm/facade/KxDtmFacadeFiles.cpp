// KxDtmFacade: the user's own load and save of the model, the file chosen through the feedback's decision.

#include "facade/KxDtmFacade.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "facade/KxDtmFileDecision.h"
#include "model/KxDtmBase.h"
#include "stdfile/KxStdType.h"
#include "utilities/KxFeedback.h"

namespace kxdtmfacadefiles
{
/// The native format as the format registry describes it; the other terrain-model formats have no reader or
/// writer here yet.
QList<KxDtmFileDecision::Format> OfferedFormats(KxCoreServices& services)
{
    KxDtmFileDecision::Format native{QStringLiteral("DGM (*.G)"), QStringLiteral("*.G"), KxDtmFacade::kNativeFormat};
    KxStdType* registry = KxCoreServices::IsInstalled() ? services.GetStdType() : nullptr;
    const int count = registry ? registry->GetTypeCount(KxStdType::kTerrainModels, 1) : 0;
    for (int i = 0; i < count; ++i) {
        if (registry->GetType(i, KxStdType::kTerrainModels, 1) != static_cast<unsigned>(KxDtmFacade::kNativeFormat))
            continue;
        native.description = registry->GetFilterDesc(i, KxStdType::kTerrainModels, 1);
        native.wildcards = registry->GetFilter(i, KxStdType::kTerrainModels, 1);
    }
    return {native};
}
} // namespace kxdtmfacadefiles

int KxDtmFacade::Load(KxFeedback& feedback)
{
    KxDtmBase* base = GetDtmBase();
    if (!base) return 0;
    KxDtmFileDecision decision(false, QStringLiteral("DGM laden"), base->GetFileName(),
                               kxdtmfacadefiles::OfferedFormats(Services()));
    if (!feedback.Decide(decision) || decision.path.isEmpty()) return 0;
    if (DeleteContents(0, feedback) != 1) return 0;
    if (m_pProject && m_pProject->ClearUndo(feedback) != 1) return 0;
    feedback.Progress(QStringLiteral("Lade DGM......"));
    const int loaded = LoadFile(decision.path, decision.format, feedback);
    feedback.EndProgress();
    return loaded;
}

int KxDtmFacade::Save(KxFeedback& feedback)
{
    if (!IsValid()) return 0;
    KxDtmFileDecision decision(true, QStringLiteral("DGM speichern"), m_pBase->GetFileName(),
                               kxdtmfacadefiles::OfferedFormats(Services()));
    if (!feedback.Decide(decision) || decision.path.isEmpty() || decision.format != kNativeFormat) return 0;
    feedback.Progress(QStringLiteral("Schreibe DGM..."));
    const int saved = SaveFile(decision.path, feedback);
    feedback.EndProgress();
    return saved;
}
