// KxO3DTaskDialogs: the starters of the 3D objects' task dialogs and the strings these dialogs show.

#include "objects3d/ui/KxO3DTaskDialogs.h"

#include "api/KxTaskCall.h"
#include "api/KxGeoO3Dline.h"
#include "facade/KxObjects3DFacade.h"
#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/ui/Kx3DshowDialog.h"
#include "objects3d/ui/Kx3DtransDialog.h"
#include "objects3d/ui/KxBestFitCylindDialog.h"
#include "objects3d/ui/KxBestFitLineDialog.h"
#include "objects3d/ui/KxBestFitPlaneDialog.h"
#include "objects3d/ui/KxBestFitSphereDialog.h"
#include "objects3d/ui/KxCheckPlaneDialog.h"
#include "objects3d/ui/KxCylindOffsetDialog.h"
#include "objects3d/ui/KxEdit3DcircleDialog.h"
#include "objects3d/ui/KxEdit3DcylinderDialog.h"
#include "objects3d/ui/KxEdit3DlineDialog.h"
#include "objects3d/ui/KxLineDtmDialog.h"
#include "objects3d/ui/KxEdit3DplaneDialog.h"
#include "objects3d/ui/KxCylindPointsDialog.h"
#include "objects3d/ui/KxEdit3DsphereDialog.h"
#include "objects3d/ui/KxPlanePointsDialog.h"
#include "objects3d/ui/KxSpatialLineDialog.h"
#include "objects3d/ui/KxSpatialCircleDialog.h"
#include "objects3d/ui/KxPlane2SectDialog.h"
#include "objects3d/ui/KxPlaneDtmDialog.h"
#include "objects3d/ui/KxPlaneLinDialog.h"
#include "objects3d/ui/KxPlaneOffsetDialog.h"
#include "objects3d/ui/KxProjectByPlaneDialog.h"
#include "objects3d/ui/KxSpatialOffsetDialog.h"
#include "platform/KxResourceRegistry.h"

namespace
{
// Turns the name of a starting function into a new 3D object dialog. Registration puts the German
// texts into the resource registry and installs Run as the entry the objects facade calls. Run
// compares call.function with the known names and either constructs the dialog itself or hands
// over to a helper for editing, best fits, detail points or terrain cuts. A helper answers null
// when it has no match, and Run turns a final null into call.available false. The dialogs are
// created with new and no pointer to them is kept here, so the caller has to take over the one
// returned.
const kxw::ResourceRegistry::StringEntry kO3DDialogStrings[] = {
    {24572, "Die Raumgerade hat keine Länge.\n\nAnfangs- und Endpunkt müssen verschieden sein."},
    {24573, "Tausche Anfangs- und Endpunkt"},
    {24580, "Namenlose Linie"},
    {24590, "Namenlose Ebene"},
    {24591, "V=|H="},
    {24600, "Namenloser Kreis"},
    {24610, "Namenloser Zylinder"},
    {24508, "3D-Objekte|Raumgeraden|Ebenen|3D-Kreise|Zylinder|Kugeln"},
    {24612, "Namenlose Kugel"},
    {24721, "Umbenennen %s"},
    {24751, "Es muss mindestens ein Objekt ausgewählt sein."},
    {24752, "Die ausgewählte 3D-Transformation ist nicht konform (Sorry)."},
    {24753, "&Maßstabsfaktor %.8f anwenden"},
    {24840, "Radius:"},
    {24841, "Länge:"},
    {24842, "Der Endpunkt darf nicht vor dem Startpunkt liegen. Bitte korrigieren Sie die Verschiebungswerte. Tipp: "
            "Die Länge muss positiv sein"},
    {24843, "Es sind leider keine 3D-Objekte vorhanden, aus denen %s gebildet werden können. Drücken Sie F1 für die "
            "aktuelle Hilfe um zu sehen, aus welchen Objekten Sie %s bilden können."},
    {24844, "Erzeuge %s von Objekt"},
};
} // namespace

KXW_REGISTER_RESOURCES(KxO3DTaskDialogs)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddStrings(module, kO3DDialogStrings);
    // Run is handed over as a function pointer, so its signature has to stay the one
    // SetDialogFamily takes.
    KxObjects3DFacade::SetDialogFamily(&kxo3ddialogs::Run);
}

// The type decides how the index is read. With type 0 the index picks a stored object and that
// object's kind picks the dialog; with any other type the dialog is for a new object.
KxTaskDialog* kxo3ddialogs::RunEditDialog(kxw::Wnd* parent, KxCoorBase* base, KxObjects3DFacade& objects, int type,
                                          std::int64_t index)
{
    if (type == 0) {
        // Checked before GetType is asked: with 4 objects the indices 0 to 3 pass, while -1 and 4
        // give null. An empty container refuses every index.
        if (index < 0 || index >= objects.GetCount()) return nullptr;
        type = objects.GetType(index);
    } else {
        // A given kind means a new object, so an index that came along is dropped. Type kPlane
        // with index 7 opens the plane dialog with -1 and leaves object 7 alone.
        index = -1;
    }
    switch (type) {
    case KxObject3D::kLine:
        return new KxEdit3DlineDialog(parent, base, index);
    case KxObject3D::kPlane:
        return new KxEdit3DplaneDialog(parent, base, index);
    case KxObject3D::kCircle:
        return new KxEdit3DcircleDialog(parent, base, index);
    case KxObject3D::kCylinder:
        return new KxEdit3DcylinderDialog(parent, base, index);
    case KxObject3D::kSphere:
        return new KxEdit3DsphereDialog(parent, base, index);
    default:
        return nullptr;
    }
}

// Unlike RunEditDialog this passes the object itself instead of an index, which selects the other
// constructor of the same dialog classes. A new kind of object needs a case in both switches.
KxO3Ddialog* kxo3ddialogs::MakeChildEditDialog(kxw::Wnd* parent, KxCoorBase* base, const KxObject3D& object)
{
    switch (object.GetType()) {
    case KxObject3D::kLine:
        return new KxEdit3DlineDialog(parent, base, object);
    case KxObject3D::kPlane:
        return new KxEdit3DplaneDialog(parent, base, object);
    case KxObject3D::kCircle:
        return new KxEdit3DcircleDialog(parent, base, object);
    case KxObject3D::kCylinder:
        return new KxEdit3DcylinderDialog(parent, base, object);
    case KxObject3D::kSphere:
        return new KxEdit3DsphereDialog(parent, base, object);
    default:
        return nullptr;
    }
}

// Depends on the name alone and leaves the call untouched, so Run can try it on any function and
// go on when it answers null.
KxTaskDialog* kxo3ddialogs::RunBestFitDialog(const QString& function, kxw::Wnd* parent, KxCoorBase* base)
{
    if (function == QLatin1String("RunBestFitPlaneDialog")) return new KxBestFitPlaneDialog(parent, base);
    if (function == QLatin1String("RunBestFitSphereDialog")) return new KxBestFitSphereDialog(parent, base);
    if (function == QLatin1String("RunBestFitLineDialog")) return new KxBestFitLineDialog(parent, base);
    if (function == QLatin1String("RunBestFitCylindDialog")) return new KxBestFitCylindDialog(parent, base);
    if (function == QLatin1String("RunSpatialCircleDialog")) return new KxSpatialCircleDialog(parent, base);
    return nullptr;
}

// Name and kind of object must both fit. RunPlanePointsDialog on a stored line passes the name
// test, fails the cast, matches none of the later names and ends in null.
KxTaskDialog* kxo3ddialogs::RunPointsDialog(const QString& function, kxw::Wnd* parent, KxCoorBase* base,
                                             KxObjects3DFacade& objects, std::int64_t index)
{
    if (index < 0 || index >= objects.GetCount()) return nullptr;
    const KxObject3D* object = objects.GetObject3D(index);
    // The dynamic_cast also covers a null object, as casting null gives null. KxO3DPointsDialog
    // holds its object by reference, so the stored object must outlive the dialog opened on it.
    if (function == QLatin1String("RunSpatialLineDialog"))
        if (const auto* line = dynamic_cast<const KxO3Dline*>(object)) return new KxSpatialLineDialog(parent, base, *line);
    if (function == QLatin1String("RunPlanePointsDialog"))
        if (const auto* plane = dynamic_cast<const KxO3Dplane*>(object))
            return new KxPlanePointsDialog(parent, base, *plane);
    if (function == QLatin1String("RunCylindPointsDialog"))
        if (const auto* cylinder = dynamic_cast<const KxO3Dcylinder*>(object))
            return new KxCylindPointsDialog(parent, base, *cylinder);
    return nullptr;
}

// Only the line cut is tested by name; every other function gets the plane dialog. The caller
// therefore has to let just the two terrain functions through, as Run does. The call's index is
// not used.
KxTaskDialog* kxo3ddialogs::RunDtmCutDialog(KxTaskCall& call, KxObjects3DFacade& objects)
{
    auto* parent = static_cast<kxw::Wnd*>(call.view);
    if (call.function == QLatin1String("RunIntersectDtmDialog"))
        return new KxLineDtmDialog(objects, parent, call.project, nullptr);
    return new KxPlaneDtmDialog(objects, parent, call.project, nullptr);
}

// Names are compared whole and case-sensitively. The call's available flag is only ever cleared
// here, never set to true, so it has to be true beforehand for a dialog that was made.
KxTaskDialog* kxo3ddialogs::Run(KxTaskCall& call, KxObjects3DFacade& objects)
{
    // The static_cast checks nothing at run time: call.view has to point to a kxw::Wnd.
    auto* parent = static_cast<kxw::Wnd*>(call.view);
    if (call.function == QLatin1String("RunEditDialog")) {
        KxTaskDialog* dialog = RunEditDialog(parent, call.project, objects, call.arg, call.index);
        // This branch returns at once, null or not, and never reaches the end of the function, so
        // it has to clear the flag itself.
        if (!dialog) call.available = false;
        return dialog;
    }
    if (call.function == QLatin1String("RunOverviewDialog"))
        return new Kx3DshowDialog(objects, parent, call.project, call.index);
    if (call.function == QLatin1String("RunTransDialog"))
        return new Kx3DtransDialog(objects, parent, call.project, call.index);
    // A null only means that the function is no best fit, so the tests below go on.
    if (KxTaskDialog* fit = RunBestFitDialog(call.function, parent, call.project)) return fit;
    // The ending catches RunPlanePointsDialog and RunCylindPointsDialog; RunSpatialLineDialog
    // lacks it and is named separately. When the index or the kind of object does not fit, the
    // null falls through: no later name matches these functions, so the call ends as not
    // available.
    if (call.function.endsWith(QLatin1String("PointsDialog")) || call.function == QLatin1String("RunSpatialLineDialog")) {
        KxTaskDialog* points = RunPointsDialog(call.function, parent, call.project, objects, call.index);
        if (points) return points;
    }
    if (call.function == QLatin1String("RunOffsetCylindDialog"))
        return new KxCylindOffsetDialog(objects, parent, call.project, call.index);
    if (call.function == QLatin1String("RunCreateProjectDialog"))
        return new KxProjectByPlaneDialog(objects, parent, call.project, call.index);
    if (call.function == QLatin1String("RunOffsetSpatDialog"))
        return new KxSpatialOffsetDialog(objects, parent, call.project, call.index);
    if (call.function == QLatin1String("RunOffsetPlaneDialog"))
        return new KxPlaneOffsetDialog(objects, parent, call.project, call.index);
    // Equality rather than a prefix test keeps RunIntersectPlaneDtmDialog and
    // RunIntersectPlane2Dialog from being caught here.
    if (call.function == QLatin1String("RunIntersectPlaneDialog"))
        return new KxPlaneLinDialog(objects, parent, call.project, call.index);
    if (call.function == QLatin1String("RunIntersectDtmDialog") ||
        call.function == QLatin1String("RunIntersectPlaneDtmDialog"))
        return RunDtmCutDialog(call, objects);
    if (call.function == QLatin1String("RunCheckPlaneDialog")) return new KxCheckPlaneDialog(objects, parent, call.project);
    if (call.function == QLatin1String("RunIntersectPlane2Dialog"))
        return new KxPlane2SectDialog(objects, parent, call.project, call.index);
    // Reached by unknown names and by detail-point calls whose object was refused.
    call.available = false;
    return nullptr;
}
