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
/// The formats with a reader and writer here, as the format registry describes them; the other terrain-model
/// formats have none yet.
QList<KxDtmFileDecision::Format> OfferedFormats(KxCoreServices& services)
{
    QList<KxDtmFileDecision::Format> formats{
        {QStringLiteral("DGM (*.G)"), QStringLiteral("*.G"), KxDtmFacade::kNativeFormat},
        {QStringLiteral("Trimble TTM (*.TTM)"), QStringLiteral("*.TTM"), KxDtmFacade::kTrimbleTinFormat}};
    KxStdType* registry = KxCoreServices::IsInstalled() ? services.GetStdType() : nullptr;
    const int count = registry ? registry->GetTypeCount(KxStdType::kTerrainModels, 1) : 0;
    for (int i = 0; i < count; ++i) {
        const unsigned code = registry->GetType(i, KxStdType::kTerrainModels, 1);
        for (KxDtmFileDecision::Format& format : formats) {
            if (code != static_cast<unsigned>(format.code))
                continue;
            format.description = registry->GetFilterDesc(i, KxStdType::kTerrainModels, 1);
            format.wildcards = registry->GetFilter(i, KxStdType::kTerrainModels, 1);
        }
    }
    return formats;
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
    if (!feedback.Decide(decision) || decision.path.isEmpty()) return 0;
    return SaveFile(decision.path, decision.format, feedback);
}

int KxDtmFacade::SaveFile(const QString& path, int format, KxFeedback& feedback)
{
    if (format != kNativeFormat && format != kTrimbleTinFormat) return 0;
    feedback.Progress(QStringLiteral("Schreibe DGM..."));
    int saved = 0;
    if (format == kNativeFormat)
        saved = SaveFile(path, feedback);
    else if (IsValid())
        saved = m_pBase->SaveTrimbleTIN(path, feedback) == 0 ? 1 : 0;
    feedback.EndProgress();
    return saved;
}
