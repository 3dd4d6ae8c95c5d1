/*
 * Routes a save by its file kind: LandXML is written on the spot, while the machine-control kind
 * only yields a dialog for the caller to keep. The order of the entries in the save filter matches
 * the kind numbers tested in Save, so the two have to change together.
 */
#include "surface/ui/KxSurfaceSave.h"

#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "platform/KxResourceRegistry.h"
#include "surface/KxSurface.h"
#include "surface/ui/KxSurfSaveYXZDialog.h"
#include "utilities/KxFeedback.h"

KXW_REGISTER_RESOURCES(KxSurfaceSave)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxSurfaceSave::kLoadFilterText,
                QStringLiteral("LandXML (*.XML)|*.XML|REB (*.?22,*.?23)|*.?22;*.?23||"));
    r.AddString(module, KxSurfaceSave::kSaveFilterText,
                QStringLiteral("LandXML (*.XML)|*.XML|Wirth Maschinensteuerung (*.YXZ)|*.YXZ||"));
}

namespace kxsurfacesave
{
const QString kModule = QStringLiteral("Surface");
constexpr unsigned kWarningPicture = 1085;
constexpr int kLandXml = 0;
constexpr int kMachineControl = 1;
} // namespace kxsurfacesave

// Null only means that there is no dialog to keep: it comes back after a LandXML write, for an
// unknown kind and after a refusal alike.
std::unique_ptr<KxSurfSaveYXZDialog> KxSurfaceSave::Save(KxSurface& book, const QString& fileName, int kind,
                                                         KxCoorBase* project, kxw::Wnd* parent, KxFeedback& feedback)
{
    using namespace kxsurfacesave;
    if (kind == kLandXml) {
        book.SaveLandXML(fileName, feedback, KxCoreServices::Get().GetReports(1));
        return nullptr;
    }
    if (kind != kMachineControl) return nullptr;
    const KxAxis* axis = book.GetAxis();
    // The pointer is tested first, so the gradient is only counted on an existing axis.
    if (!axis || axis->GetVtElementCount() == 0) {
        feedback.Ask(kModule, KxSurfSaveYXZDialog::kTemplateId, kWarningPicture, 0,
                     axis ? KxSurface::kNoGradientText : KxSurface::kNoAxisText, book.GetAxisName());
        return nullptr;
    }
    return std::make_unique<KxSurfSaveYXZDialog>(&book, fileName, project, parent);
}
