// KxDtmFacade: cut and fill between the project's model (the later survey) and an earlier one or a plane.

#include "facade/KxDtmFacade.h"

#include "api/KxProject.h"
#include "facade/KxDtmVolumeList.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmVolumes.h"
#include "utilities/KxFeedback.h"

#include <memory>

namespace kxdtmfacadevolumes
{
const QString kModule = QStringLiteral("Dtm");
/// The answer to the question after the volumes that asks for a difference model without new points.
constexpr std::int64_t kWithoutNewPoints = 2;
} // namespace kxdtmfacadevolumes

QString KxDtmFacade::ProjectName() const
{
    return m_pProject ? m_pProject->GetName(0) : QString();
}

bool KxDtmFacade::BorderIsSound(const QString& format, KxFeedback& feedback)
{
    QString reasons;
    KxSilentFeedback quiet;
    if (m_pBase->CheckOuterBorder(reasons, false, quiet, 0.0, 100.0)) return true;
    feedback.Ask(kxdtmfacadevolumes::kModule, 0, 0, 0, format.arg(ProjectName(), reasons.mid(1)));
    return false;
}

int KxDtmFacade::BuildDifferenceModel(KxDtmFacade* earlier, const KxDtmVolumeOptions& choice, KxFeedback& feedback,
                                      KxReports* reports)
{
    using namespace kxdtmfacadevolumes;
    KxDtmBase* later = ValidBase();
    KxDtmBase* before = earlier ? earlier->ValidBase() : nullptr;
    if (!later || later->GetPointCount(0) <= 2 || (earlier && !before)) return 0;
    if (before && choice.volumes.borderEarlier &&
        !earlier->BorderIsSound(QStringLiteral("Die Außengrenze der Voraufnahme (%1) ist ungültig. Grund:\n%2"), feedback))
        return 0;
    if (choice.volumes.borderLater &&
        !BorderIsSound(QStringLiteral("Die Außengrenze der Nachaufnahme (%1) ist ungültig. Grund:\n%2"), feedback))
        return 0;
    KxDtmVolumes volumes(*later, before, choice.volumes);
    std::unique_ptr<KxDtmVolumeList> list;
    if (reports && choice.listMode >= 0) {
        list = std::make_unique<KxDtmVolumeList>(*reports, *later, before, choice.listMode == 1);
        const KxDtmVolumeList::Header header{earlier ? earlier->ProjectName() : QString(), ProjectName(),
                                             choice.volumes};
        if (!list->Begin(header)) list.reset();
    }
    volumes.SetListener(list.get());
    if (volumes.Run(feedback) != 1) {
        if (list) list->Abort();
        return 0;
    }
    if (!list) return 1;
    const KxDtmVolumeTotals& totals = volumes.Totals();
    list->Finish(totals);
    const std::int64_t answer = feedback.Ask(
        kModule, 0, 0, 0,
        QStringLiteral("Ergebnis der Mengenermittlung:\n\nAuftrag = %1 (cbm)\nAbtrag = %2 (cbm)\nBilanz = %3 (cbm).\n\n"
                       "Sollen Auf- und Abträge durch ein Differenzmodell dargestellt werden?|&Ja|&Ohne DM-Punkte|"
                       "&Nein|&Abbrechen")
            .arg(totals.plusVolume, 0, 'f', 2)
            .arg(totals.minusVolume, 0, 'f', 2)
            .arg(totals.plusVolume - totals.minusVolume, 0, 'f', 2));
    if (answer == kWithoutNewPoints)
        feedback.Ask(kModule, 0, 0, 0,
                     QStringLiteral("Hinweis: Ein Differenzmodell ohne zusätzliche Schnittpunkte (DM) repräsentiert "
                                    "die Volumenberechnung nur angenähert.\n\nMöchten Sie trotzdem fortfahren?|&Ja|"
                                    "&Abbrechen"));
    // The difference model and the cut lines are built from the scratch records by their own task.
    return 1;
}
