/*
 * Chains the interactive GNSS load so that a cancelled or failed step ends it with 0: choose
 * files, convert them, check, load the converted file. Make builds the facade with the default
 * feedback, and the install function registers Make for the Geo kind.
 */
#include "facade/ui/KxGeoUserFacade.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "gps/ui/KxGpsFileDialog.h"
#include "gps/ui/KxGpsReformat.h"
#include "utilities/KxFeedback.h"

KxGeoUserFacade::KxGeoUserFacade(KxProject& project) : KxGeoFacade(project) {}

std::unique_ptr<KxCoorFacade> KxGeoUserFacade::Make(KxProject& project)
{
    auto facade = std::make_unique<KxGeoUserFacade>(project);
    facade->SetFeedback(&KxFeedback::Default());
    return facade;
}

int KxGeoUserFacade::LoadGps(KxFeedback& feedback)
{
    QStringList files;
    const unsigned type = KxGpsFileDialog::QueryFileType(files, feedback);
    if (type == 0) return 0;
    KxDatum* datum = GetProject().GetDatum();
    QString target;
    if (!KxGpsReformat::Run(type, files, datum, feedback, nullptr, target)) return 0;
    if (!CheckGpsLoad(0, feedback) || !LoadGpsFile(target, feedback)) return 0;
    // Fetched again after the load; a project without a datum still counts as loaded.
    if (KxDatum* defined = GetProject().GetDatum()) defined->InvalidateLocal();
    return 1;
}

void KxGeoInstallUserFacade()
{
    KxProject::SetFacadeMaker(KxCoorFacadeKind::Geo, &KxGeoUserFacade::Make);
}
