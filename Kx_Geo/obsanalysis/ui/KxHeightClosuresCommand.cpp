/*
 * Runs the closure list of the height differences from the user's options to the finished report.
 * The loops dialog supplies the options, the stored reduction parameters are added when normal
 * heights are wanted, and the list is written and then shown. Leaving before the list is written
 * is silent; only a list without result brings a message.
 */
#include "obsanalysis/ui/KxHeightClosuresCommand.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxProjectObsPoints.h"
#include "obs/KxObsData.h"
#include "obsanalysis/KxHeightClosuresList.h"
#include "obsanalysis/KxOrthoStoredParams.h"
#include "obstasks/ui/KxObsLoopsDialog.h"
#include "obstasks/ui/KxOrthoReduceDialog.h"
#include "platform/KxIds.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

namespace
{
/// The program's text 1004: the requested operation was not carried out.
constexpr unsigned kClosuresNothingDone = 1004;
constexpr unsigned kClosuresNothingDonePicture = 1050;
} // namespace

int KxHeightClosuresCommand::Run(KxGeoFacade& geo, kxw::Wnd* parent)
{
    KxObsData* data = geo.GetObsData(0);
    if (!data || data->GetStationCount() == 0) return 0;
    // The dialog learns whether the project has lines and which of the two kinds of height
    // observations exist.
    KxObsLoopsDialog dialog(geo.GetProject().GetLineCount(0) > 0, data->HasObsType(kxObsKindLevelled),
                            data->HasObsType(kxObsKindHeight), parent);
    // The details and the reference system need the project and its observations.
    dialog.SetProject(&geo.GetProject(), data);
    if (dialog.DoModal() != IDOK) return 0;
    KxHeightClosuresList::Options options;
    bool normalHeights = false;
    // Besides its return value the call fills the statistics option and normalHeights, which
    // decides below whether the reduction parameters are loaded.
    options.levelled = dialog.GetLevelling(options.levelledStatistics, normalHeights);
    options.others = dialog.GetOthers(options.othersStatistics);
    options.fromLines = dialog.GetClosedLines();
    options.makeLines = dialog.GetNewLines();
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports) return 0;
    KxFeedback& feedback = KxFeedback::Default();
    const KxProjectObsPoints points(geo.GetProject());
    if (normalHeights) {
        KxPersistence* persist = KxServices::Get().GetPersist();
        KxObsOrtho::Params ortho = KxOrthoStoredParams::Load(points, persist);
        // StoredAttribute works on the loaded parameters, so Load must come first. Without the
        // normal-height switch options.ortho keeps its default.
        ortho.attributeName = KxOrthoReduceDialog::StoredAttribute(ortho, persist);
        options.ortho = ortho;
    }
    if (!KxHeightClosuresList::List(*data, &points, &geo.GetProject(), options, *reports, feedback)) {
        feedback.Ask(KxObsData::Module(), 0, kClosuresNothingDonePicture, 0, kClosuresNothingDone);
        return 0;
    }
    // Reached only when List succeeded, so the report window is not opened for an empty result.
    reports->ShowListReport();
    return 1;
}
