// KxTransLinearDialog: the linear plane transformation by given parameters (and, for its member with height, the
// height part).

#include "partrans/ui/KxTransLinearDialog.h"

#include "api/KxProject.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <cmath>

namespace kxtranslineardialog
{
const QString kSection = QStringLiteral("TransLinearDialog");
} // namespace kxtranslineardialog

KXW_REGISTER_RESOURCES(KxTransLinearDialog)
{
    using D = KxTransLinearDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplate, u"Lineare Transformation (2D)");
    d.font(u"Microsoft Sans Serif", 8);
    d.group(-1, u"Transformieren").radio(D::kActivePoint, u"Aktiver &Punkt ", Group | TabStop);
    d.radio(D::kSelectedPoints, u"&Selektierte Punkte").radio(D::kAllPoints, u"&Alle Punkte").end();
    d.label(-1, u"Translation &X").edit(D::kMoveX);
    d.label(-1, u"Translation &Y").edit(D::kMoveY);
    d.label(-1, u"M&11").edit(D::kMatrix11).label(-1, u"M1&2").edit(D::kMatrix12);
    d.label(-1, u"M2&1").edit(D::kMatrix21).label(-1, u"M&22").edit(D::kMatrix22);
    d.label(-1, u"(Punktname)").edit(D::kReferenceName);
    d.label(-1, u"Rechtswert alt").label(D::kOldX, u"");
    d.label(-1, u"Hochwert alt").label(D::kOldY, u"");
    d.label(-1, u"Rechtswert neu").label(D::kNewX, u"");
    d.label(-1, u"Hochwert neu").label(D::kNewY, u"");
    d.button(D::kLoad, u"&Laden").button(D::kSave, u"&Speichern").defButton(IDOK, u"OK");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// The entries for kMoveZ and kMatrix33 have no control in the 2D template. They stand here for
// KxTransLin2DhDialog, which shares these handlers and has no map of its own.
KXW_MAP(KxTransLinearDialog, KxParamDialog)
    .onControl(kxm::EN_CHANGE, KxTransLinearDialog::kMoveX, &KxTransLinearDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxTransLinearDialog::kMoveY, &KxTransLinearDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxTransLinearDialog::kMoveZ, &KxTransLinearDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxTransLinearDialog::kMatrix11, &KxTransLinearDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxTransLinearDialog::kMatrix12, &KxTransLinearDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxTransLinearDialog::kMatrix21, &KxTransLinearDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxTransLinearDialog::kMatrix22, &KxTransLinearDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxTransLinearDialog::kMatrix33, &KxTransLinearDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxTransLinearDialog::kReferenceName, &KxTransLinearDialog::OnReferenceChange)
    .onControl(kxm::BN_CLICKED, KxTransLinearDialog::kLoad, &KxTransLinearDialog::OnLoad)
    .onControl(kxm::BN_CLICKED, KxTransLinearDialog::kSave, &KxTransLinearDialog::OnSave);

// The plane task leaves m_kind at its default kLinear, so HasHeight() is false throughout.
KxTransLinearDialog::KxTransLinearDialog(kxw::Wnd* parent, KxCoorBase* base) : KxParamDialog(kTemplate, parent, base)
{
    // The strings are filled before Create, because DoDataExchange hands them to the controls of
    // the new window.
    Register(kxtranslineardialog::kSection);
    if (!GetProject()) return;
    Create(kTemplate, parent);
}

// Only prepares the object; the derived constructor calls Create with its own template. m_kind has
// to be set in the initializer list, since Register already asks HasHeight().
KxTransLinearDialog::KxTransLinearDialog(kxw::Wnd* parent, KxCoorBase* base, unsigned templateId,
                                         const QString& section, KxParamSetStore::Kind kind)
    : KxParamDialog(templateId, parent, base), m_kind(kind)
{
    Register(section);
}

// Ties each key to its member string; the section name follows in the last call, so a new key
// belongs above it.
void KxTransLinearDialog::Register(const QString& section)
{
    LoadINI(QStringLiteral("XMOVE"), &m_strMoveX);
    LoadINI(QStringLiteral("YMOVE"), &m_strMoveY);
    if (HasHeight()) LoadINI(QStringLiteral("ZMOVE"), &m_strMoveZ);
    LoadINI(QStringLiteral("M11"), &m_strM11);
    LoadINI(QStringLiteral("M12"), &m_strM12);
    LoadINI(QStringLiteral("M21"), &m_strM21);
    LoadINI(QStringLiteral("M22"), &m_strM22);
    if (HasHeight()) LoadINI(QStringLiteral("M33"), &m_strM33);
    LoadINI(2, section);
}

bool KxTransLinearDialog::OnInitDialog()
{
    KxParamDialog::OnInitDialog();
    // The reference point comes first, so that the preview has a point to carry.
    ShowReferencePoint(StartPoint(), HasHeight());
    Preview();
    return true;
}

void KxTransLinearDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxParamDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kMoveX, m_strMoveX);
    kxw::DDX_Text(dx, kMoveY, m_strMoveY);
    kxw::DDX_Text(dx, kMatrix11, m_strM11);
    kxw::DDX_Text(dx, kMatrix12, m_strM12);
    kxw::DDX_Text(dx, kMatrix21, m_strM21);
    kxw::DDX_Text(dx, kMatrix22, m_strM22);
    // The 2D template has neither of the two height controls, so the exchange must stop before
    // naming them.
    if (!HasHeight()) return;
    kxw::DDX_Text(dx, kMoveZ, m_strMoveZ);
    kxw::DDX_Text(dx, kMatrix33, m_strM33);
}

// Reads the controls directly instead of the member strings, so no data exchange is needed
// beforehand. A refusal leaves m_trans with the parameters it had.
bool KxTransLinearDialog::TakeParams(bool message)
{
    // The order must match the KxTransformation indices used below: shifts, the four plane terms,
    // then the height scale. Without a height part, shift 0 and scale 1 keep z unchanged and pass
    // the check.
    const double params[8] = {FieldValue(kMoveX),
                              FieldValue(kMoveY),
                              HasHeight() ? FieldValue(kMoveZ) : 0.0,
                              FieldValue(kMatrix11),
                              FieldValue(kMatrix12),
                              FieldValue(kMatrix21),
                              FieldValue(kMatrix22),
                              HasHeight() ? FieldValue(kMatrix33) : 1.0};
    using T = KxTransformation;
    // A vanishing determinant would flatten the plane onto a line: M11=2, M12=1, M21=4, M22=2
    // gives 2*2 - 4*1 = 0 and is refused. The magnitude is compared, so a mirroring matrix with
    // determinant -1 is accepted.
    const double determinant = params[T::kA11] * params[T::kA22] - params[T::kA21] * params[T::kA12];
    if (std::fabs(determinant) < kMinimum || std::fabs(params[T::kA33]) < kMinimum) {
        if (message) RefuseParameters();
        return false;
    }
    m_trans.SetParams(params, 8);
    return true;
}

void KxTransLinearDialog::Preview()
{
    // Silent, because this runs while the user is still typing and passes through incomplete
    // values.
    if (!TakeParams(false)) return;
    PreviewReference(HasHeight(), HasHeight());
}

void KxTransLinearDialog::OnParamChange()
{
    if (!IsReady()) return;
    // Cleared before the new attempt, so that invalid input leaves no result of the former
    // parameters on display.
    ClearNewFields();
    Preview();
}

void KxTransLinearDialog::OnReferenceChange()
{
    if (!IsReady()) return;
    Preview();
}

void KxTransLinearDialog::OnPointCaught(std::int64_t index)
{
    ShowReferencePoint(index, HasHeight());
    Preview();
}

void KxTransLinearDialog::ShowLoaded()
{
    using T = KxTransformation;
    // Writing a field can raise EN_CHANGE. If OnParamChange ran then, TakeParams would mix new and
    // old fields and overwrite m_trans while the remaining values are still to be read from it.
    // The former ready state is put back at the end.
    const bool ready = SetReady(false);
    SetDlgItemText(kMoveX, FormatCoordinate(m_trans.GetParam(T::kTx), 3));
    SetDlgItemText(kMoveY, FormatCoordinate(m_trans.GetParam(T::kTy), 3));
    SetDlgItemText(kMatrix11, FormatTerm(m_trans.GetParam(T::kA11)));
    SetDlgItemText(kMatrix12, FormatTerm(m_trans.GetParam(T::kA12)));
    SetDlgItemText(kMatrix21, FormatTerm(m_trans.GetParam(T::kA21)));
    SetDlgItemText(kMatrix22, FormatTerm(m_trans.GetParam(T::kA22)));
    if (HasHeight()) {
        SetDlgItemText(kMoveZ, FormatHeight(m_trans.GetParam(T::kTz), 4));
        SetDlgItemText(kMatrix33, FormatTerm(m_trans.GetParam(T::kA33)));
    }
    SetReady(ready);
}

void KxTransLinearDialog::OnLoad()
{
    if (!LoadStoredSet(m_kind)) return;
    ShowLoaded();
    ClearNewFields();
    // Goes through TakeParams again, so from here on m_trans holds the values as formatted in the
    // fields.
    Preview();
}

void KxTransLinearDialog::OnSave()
{
    if (!TakeParams(true)) return;
    SaveStoredSet(m_kind);
}

void KxTransLinearDialog::OnOK()
{
    // Parameters are checked before the scope, and the first refusal ends the attempt. FinishTask
    // is reached only when the transformation was applied; otherwise the input stays for
    // correction.
    if (!TakeParams(true) || !CheckScope()) return;
    if (!ApplyByParameters(true)) return;
    FinishTask();
}
