// KxTransSpatialDialog: the spatial transformation by given parameters, whole matrix or scale and single rotations.

#include "partrans/ui/KxTransSpatialDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "partrans/ui/KxRotMatrixDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

namespace kxtransspatialdialog
{
const QString kSection = QStringLiteral("TransSpatialDialog");
const char* const kMoveKeys[3] = {"XMOVE", "YMOVE", "ZMOVE"};
// Row by row, index for index with m_strMatrix and kMatrixIds; a changed order here would load
// terms into the wrong fields.
const char* const kMatrixKeys[9] = {"M11", "M12", "M13", "M21", "M22", "M23", "M31", "M32", "M33"};
constexpr unsigned kMoveIds[3] = {KxParamDialog::kMoveX, KxParamDialog::kMoveY, KxParamDialog::kMoveZ};
// Button i edits m_rotations[i]; the index is the place in the sequence of rotations, not the
// axis.
constexpr unsigned kRotationIds[3] = {KxTransSpatialDialog::kRotation1, KxTransSpatialDialog::kRotation2,
                                      KxTransSpatialDialog::kRotation3};
} // namespace kxtransspatialdialog

// This order also fixes the layout of the 9-element arrays that TakeParams hands to FromMatrix and
// ShowWholeMatrix gets from ToMatrix: element 5, for example, is M23.
const unsigned KxTransSpatialDialog::kMatrixIds[9] = {kMatrix11, kMatrix12, kMatrix13, kMatrix21, kMatrix22,
                                                      kMatrix23, kMatrix31, kMatrix32, kMatrix33};

KXW_REGISTER_RESOURCES(KxTransSpatialDialog)
{
    using D = KxTransSpatialDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplate, u"Räumliche Transformation");
    d.font(u"Microsoft Sans Serif", 8);
    d.group(-1, u"Transformieren").radio(D::kActivePoint, u"Aktiver &Punkt ", Group | TabStop);
    d.radio(D::kSelectedPoints, u"&Selektierte Punkte").radio(D::kAllPoints, u"&Alle 3D-Punkte").end();
    d.label(-1, u"Translation &X").edit(D::kMoveX);
    d.label(-1, u"Translation &Y").edit(D::kMoveY);
    d.label(-1, u"Translation &Z").edit(D::kMoveZ);
    d.check(D::kWholeMatrix, u"&Gesamtmatrix zeigen");
    d.group(-1, u"Matrix");
    for (unsigned id : D::kMatrixIds)
        d.edit(int(id));
    d.end();
    d.label(D::kScaleLabel, u"&Maßstab").edit(D::kScale);
    d.label(D::kRotationsLabel, u"Einzelrotationen");
    d.button(D::kRotation1, u"R&Z...").button(D::kRotation2, u"R&Y...").button(D::kRotation3, u"R&X...");
    d.label(-1, u"(Punktname)").edit(D::kReferenceName);
    d.label(-1, u"Rechtswert alt").label(D::kOldX, u"");
    d.label(-1, u"Hochwert alt").label(D::kOldY, u"");
    d.label(-1, u"Höhe alt").label(D::kOldZ, u"");
    d.label(-1, u"Rechtswert neu").label(D::kNewX, u"");
    d.label(-1, u"Hochwert neu").label(D::kNewY, u"");
    d.label(-1, u"Höhe neu").label(D::kNewZ, u"");
    d.button(D::kLoad, u"&Laden").button(D::kSave, u"&Speichern").defButton(IDOK, u"OK");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxTransSpatialDialog, KxParamDialog)
    .onControl(kxm::EN_CHANGE, KxParamDialog::kMoveX, &KxTransSpatialDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxParamDialog::kMoveY, &KxTransSpatialDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxParamDialog::kMoveZ, &KxTransSpatialDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxTransSpatialDialog::kMatrix11, &KxTransSpatialDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxTransSpatialDialog::kMatrix12, &KxTransSpatialDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxTransSpatialDialog::kMatrix13, &KxTransSpatialDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxTransSpatialDialog::kMatrix21, &KxTransSpatialDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxTransSpatialDialog::kMatrix22, &KxTransSpatialDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxTransSpatialDialog::kMatrix23, &KxTransSpatialDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxTransSpatialDialog::kMatrix31, &KxTransSpatialDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxTransSpatialDialog::kMatrix32, &KxTransSpatialDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxTransSpatialDialog::kMatrix33, &KxTransSpatialDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxTransSpatialDialog::kScale, &KxTransSpatialDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxParamDialog::kReferenceName, &KxTransSpatialDialog::OnReferenceChange)
    .onControl(kxm::BN_CLICKED, KxTransSpatialDialog::kWholeMatrix, &KxTransSpatialDialog::OnViewSwitch)
    .onControl(kxm::BN_CLICKED, KxTransSpatialDialog::kRotation1, &KxTransSpatialDialog::OnRotation1)
    .onControl(kxm::BN_CLICKED, KxTransSpatialDialog::kRotation2, &KxTransSpatialDialog::OnRotation2)
    .onControl(kxm::BN_CLICKED, KxTransSpatialDialog::kRotation3, &KxTransSpatialDialog::OnRotation3)
    .onControl(kxm::BN_CLICKED, KxParamDialog::kLoad, &KxTransSpatialDialog::OnLoad)
    .onControl(kxm::BN_CLICKED, KxParamDialog::kSave, &KxTransSpatialDialog::OnSave);

// Loads the stored translation and matrix even without a project, but opens the window only with
// one. The handlers can therefore rely on GetProject().
KxTransSpatialDialog::KxTransSpatialDialog(kxw::Wnd* parent, KxCoorBase* base) : KxParamDialog(kTemplate, parent, base)
{
    for (int i = 0; i < 3; ++i)
        LoadINI(QString::fromLatin1(kxtransspatialdialog::kMoveKeys[i]), &m_strMove[i]);
    for (int i = 0; i < 9; ++i)
        LoadINI(QString::fromLatin1(kxtransspatialdialog::kMatrixKeys[i]), &m_strMatrix[i]);
    LoadINI(2, kxtransspatialdialog::kSection);
    if (!GetProject()) return;
    Create(kTemplate, parent);
}

bool KxTransSpatialDialog::OnInitDialog()
{
    KxParamDialog::OnInitDialog();
    ShowReferencePoint(StartPoint(), true);
    // The tick is set before OnViewSwitch reads it, so a new window starts in the matrix view, in
    // agreement with the initial m_wholeMatrix.
    if (auto* box = dynamic_cast<kxw::Button*>(GetDlgItem(int(kWholeMatrix)))) box->SetCheck(1);
    OnViewSwitch();
    Preview();
    return true;
}

void KxTransSpatialDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxParamDialog::DoDataExchange(dx);
    for (int i = 0; i < 3; ++i)
        kxw::DDX_Text(dx, int(kxtransspatialdialog::kMoveIds[i]), m_strMove[i]);
    // Scale and rotations take no part in the exchange; they are derived from the matrix when the
    // view is switched.
    for (int i = 0; i < 9; ++i)
        kxw::DDX_Text(dx, int(kMatrixIds[i]), m_strMatrix[i]);
}

void KxTransSpatialDialog::ReadShift(double shift[3]) const
{
    for (int i = 0; i < 3; ++i)
        shift[i] = FieldValue(kxtransspatialdialog::kMoveIds[i]);
}

// m_wholeMatrix decides which input counts, not the tick box. During a view switch the tick has
// already changed while the valid input is still that of the former view.
bool KxTransSpatialDialog::TakeParams(bool message)
{
    double shift[3], params[KxSpatialParams::kParamCount];
    ReadShift(shift);
    if (m_wholeMatrix) {
        double matrix[9];
        for (int i = 0; i < 9; ++i)
            matrix[i] = FieldValue(kMatrixIds[i]);
        KxSpatialParams::FromMatrix(shift, matrix, params);
    } else {
        // In this view the angles and axes come from m_rotations, as the buttons only show
        // captions; shift and scale are read from their fields.
        KxSpatialParams::FromRotations(shift, m_rotations, FieldValue(kScale), params);
    }
    if (!KxSpatialParams::IsValid(params)) {
        if (message) RefuseParameters();
        return false;
    }
    // Reached only with valid parameters, so a refused input leaves the working transformation as
    // it was.
    m_trans.SetParams(params, KxSpatialParams::kParamCount);
    m_trans.SetType(4);
    return true;
}

// The two groups of controls exclude each other: the nine matrix fields, or the scale with its
// labels and the three rotation buttons. The translation fields belong to both views and are not
// touched.
void KxTransSpatialDialog::ShowViewControls()
{
    auto show = [this](unsigned id, bool on) {
        if (kxw::Wnd* ctrl = GetDlgItem(int(id))) ctrl->ShowWindow(on ? kxm::SW_SHOW : kxm::SW_HIDE);
    };
    for (unsigned id : kMatrixIds)
        show(id, m_wholeMatrix);
    for (unsigned id : {unsigned(kScale), unsigned(kScaleLabel), unsigned(kRotationsLabel), unsigned(kRotation1),
                        unsigned(kRotation2), unsigned(kRotation3)})
        show(id, !m_wholeMatrix);
}

void KxTransSpatialDialog::ShowWholeMatrix()
{
    using T = KxTransformation;
    WriteField(kMoveX, FormatCoordinate(m_trans.GetParam(T::kTx), 3));
    WriteField(kMoveY, FormatCoordinate(m_trans.GetParam(T::kTy), 3));
    WriteField(kMoveZ, FormatHeight(m_trans.GetParam(T::kTz), 4));
    double params[KxSpatialParams::kParamCount], matrix[9];
    m_trans.GetParams(params, KxSpatialParams::kParamCount);
    // The parameter vector has its own order with the shifts included, so it is converted to the
    // row-by-row matrix rather than copied into the fields.
    KxSpatialParams::ToMatrix(params, matrix);
    for (int i = 0; i < 9; ++i)
        WriteField(kMatrixIds[i], FormatTerm(matrix[i]));
    ShowViewControls();
}

void KxTransSpatialDialog::LabelRotations()
{
    // The captions follow the current axis, since the rotation dialog returns an axis as well as
    // an angle. The captions in the template fit only the initial axes 3, 2, 1.
    for (int i = 0; i < 3; ++i)
        SetDlgItemText(int(kxtransspatialdialog::kRotationIds[i]),
                       KxSpatialParams::RotationCaption(m_rotations[i].axis));
}

void KxTransSpatialDialog::ShowRotations(double scale)
{
    // TakeParams reads the scale back from this text, so its digits limit the accuracy. Twelve
    // decimals round by at most 0.0000000000005, which is about 0.003 mm on a coordinate of
    // 6,000,000 m.
    WriteField(kScale, QString::asprintf("%.12f", scale));
    LabelRotations();
    ShowViewControls();
}

void KxTransSpatialDialog::OnViewSwitch()
{
    // Takes over the input of the view being left, so that the new view is built from what the
    // user last entered.
    if (!TakeParams(false)) return;
    auto* box = dynamic_cast<kxw::Button*>(GetDlgItem(int(kWholeMatrix)));
    if (!box) return;
    if (box->GetCheck()) {
        m_wholeMatrix = true;
        ShowWholeMatrix();
        return;
    }
    double params[KxSpatialParams::kParamCount];
    m_trans.GetParams(params, KxSpatialParams::kParamCount);
    // Split works on local copies, so a matrix it refuses leaves the previous rotations and the
    // view flag unchanged.
    KxSingleRotation rotations[3];
    double scale = 1.0;
    if (!KxSpatialParams::Split(params, rotations, &scale, Feedback())) {
        // The matrix stays shown; so does the tick, so that the next change reads the fields the user sees.
        box->SetCheck(m_wholeMatrix ? 1 : 0);
        return;
    }
    // The flag changes only after a successful split and before ShowRotations, whose
    // ShowViewControls call picks the visible controls by it.
    m_wholeMatrix = false;
    for (int i = 0; i < 3; ++i)
        m_rotations[i] = rotations[i];
    ShowRotations(scale);
}

void KxTransSpatialDialog::EditRotation(int i)
{
    kxw::Wnd* button = GetDlgItem(int(kxtransspatialdialog::kRotationIds[i]));
    if (!button) return;
    // The position handed to the dialog is just inside the button's upper left corner: a button at
    // (200, 300) gives (203, 301).
    const QPoint corner = button->GetWindowRect().topLeft() + QPoint(3, 1);
    KxRotMatrixDialog dialog(this, m_rotations[i].angle, m_rotations[i].axis, corner);
    // Leaving the dialog by anything but OK keeps angle and axis as they were.
    if (dialog.DoModal() != IDOK) return;
    m_rotations[i] = KxSingleRotation{dialog.Angle(), dialog.Axis()};
    LabelRotations();
    TakeParams(false);
    // The rotations have no edit field that would raise EN_CHANGE, so the result is cleared and
    // previewed here by hand.
    ClearNewFields();
    Preview();
}

void KxTransSpatialDialog::Preview()
{
    if (!TakeParams(false)) return;
    PreviewReference(false, true);
}

void KxTransSpatialDialog::OnParamChange()
{
    // Skips changes raised while the dialog is not ready, such as those during its setup.
    if (!IsReady()) return;
    ClearNewFields();
    Preview();
}

void KxTransSpatialDialog::OnReferenceChange()
{
    if (!IsReady()) return;
    Preview();
}

void KxTransSpatialDialog::OnPointCaught(std::int64_t index)
{
    ShowReferencePoint(index, true);
    Preview();
}

void KxTransSpatialDialog::OnLoad()
{
    if (!LoadStoredSet(KxParamSetStore::kSpatial)) return;
    // The loaded set is shown as the whole matrix; the view shown so far must not overwrite it.
    if (auto* box = dynamic_cast<kxw::Button*>(GetDlgItem(int(kWholeMatrix)))) box->SetCheck(1);
    // Must precede Preview: its TakeParams would otherwise build the parameters from the old
    // rotations and replace the loaded set. The old rotations may remain, because the next switch
    // of view splits the matrix afresh.
    m_wholeMatrix = true;
    ShowWholeMatrix();
    ClearNewFields();
    Preview();
}

void KxTransSpatialDialog::OnSave()
{
    if (!TakeParams(true)) return;
    // Either view is stored the same way, as the twelve parameters; angles and axes as entered are
    // not part of the set.
    SaveStoredSet(KxParamSetStore::kSpatial);
}

void KxTransSpatialDialog::OnOK()
{
    if (!TakeParams(true) || !CheckScope()) return;
    // Collected once, so that the checks, the report and the change all work on the same points.
    const std::vector<std::int64_t> points = m_task.ChosenPoints(m_nScope);
    // Applies only to a matrix that couples plane and height, because such a matrix needs all
    // three coordinates of a point.
    if (m_trans.IsType3D() && !KxSpatialParams::Accept3DPoints(*GetProject(), points, Feedback())) return;
    // An empty list ends the task for the active or selected points, but is let through when the
    // scope is all points.
    if (m_nScope != KxParamTransTask::kAllPoints && points.empty()) return;
    // Stands before the report and the change, so a refusal here leaves neither a list entry nor
    // moved points.
    if (!m_task.CheckArcs(m_trans, m_nScope, points)) return;
    // The list shows what a loaded residual interpolation would add; this task applies none of it.
    if (KxReports* reports = KxCoreServices::Get().GetReports(1))
        m_task.ReportByParameters(*reports, m_trans, points, KxParamTransTask::HasResiduals(m_trans) != 0);
    if (!m_task.Apply(m_trans, m_nScope, points, false, true)) return;
    // TakeParams bypassed the member strings; this brings them up to the fields before the task is
    // finished.
    UpdateData(true);
    FinishTask();
}
