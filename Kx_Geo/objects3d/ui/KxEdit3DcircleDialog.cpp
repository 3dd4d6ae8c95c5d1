// KxEdit3DcircleDialog: a circle in space by its centre, axis and radius.

#include "objects3d/ui/KxEdit3DcircleDialog.h"

#include "objects3d/KxO3Dcircle.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"

namespace
{
// Goes into kCircleKind as a function pointer, so the shared dialog code can build a circle from a
// definition text without naming KxO3Dcircle. The caller owns the result.
std::unique_ptr<KxObject3D> MakeCircle(const QString& definition)
{
    return std::make_unique<KxO3Dcircle>(definition, nullptr);
}
// Both constructors hand this one constant to the base, so what sets the circle apart from the
// sphere is gathered here.
const KxEdit3DsphereDialog::Kind kCircleKind{KxEdit3DcircleDialog::kTemplate, KxObject3D::kCircle, "Edit3DcircleDialog",
                                             24600, &MakeCircle};
} // namespace

KXW_REGISTER_RESOURCES(KxEdit3DcircleDialog)
{
    // Has to be the number kCircleKind carries as its template.
    kxw::Dlg d(KxEdit3DcircleDialog::kTemplate, u"3D-Kreis");
    KxEdit3DsphereDialog::BuildTemplate(d, true);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxEdit3DcircleDialog::KxEdit3DcircleDialog(kxw::Wnd* parent, KxCoorBase* base, std::int64_t index)
    : KxEdit3DsphereDialog(kCircleKind, parent, base, index)
{}

KxEdit3DcircleDialog::KxEdit3DcircleDialog(kxw::Wnd* parent, KxCoorBase* base, const KxObject3D& object)
    : KxEdit3DsphereDialog(kCircleKind, parent, base, object)
{}
