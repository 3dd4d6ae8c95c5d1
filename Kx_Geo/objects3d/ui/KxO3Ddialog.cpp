// KxO3Ddialog: what the dialogs of one 3D object share - base texts, picking, preview and the commit of OK.

#include "objects3d/ui/KxO3Ddialog.h"

#include "api/KxDtm.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "controls/ui/KxHexEdit.h"
#include "facade/KxObjects3DFacade.h"
#include "objects/KxLayers.h"
#include "objects3d/KxO3DTexts.h"
#include "objects3d/ui/KxFromO3DDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QPen>

namespace
{
// Keeps three things in step for a dialog: the text members, the controls and a private copy of
// the object. UpdatePreview reads the controls into the members, the members into the copy and
// then announces the change; ShowTexts and PutText write the other way with m_nReady at 0, so that
// no change handler answers. A click enters through CatchPoint or CatchCoords and ends in
// UsePosition, which fills the field with the focus. While m_pFromObject is set, clicks and
// drawing go to it first, and its end message brings its texts back. Store moves the copy into the
// container, after which m_object is empty.
constexpr unsigned kO3DdialogObjectsItem = 15;
constexpr unsigned kO3DdialogShowModes = 24570;
} // namespace

KXW_MAP(KxO3Ddialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxO3Ddialog::kFromObject, &KxO3Ddialog::OnFromObject)
    .on(kxm::TaskEnded, &KxO3Ddialog::OnFromObjectEnded);

QString KxO3Ddialog::Module()
{
    return QStringLiteral("O3Ddlgs");
}

KxObjects3DFacade* KxO3Ddialog::GetObjects3D(KxProject* project)
{
    // The cast gives null for a facade of another class too, so m_pObjects has to be tested before
    // each use, as the methods below do.
    return project ? dynamic_cast<KxObjects3DFacade*>(project->MakeFacade(KxCoorFacadeKind::Objects3D)) : nullptr;
}

KxO3Ddialog::KxO3Ddialog(unsigned templateId, kxw::Wnd* parent, KxCoorBase* base)
    : KxTaskDialog(templateId, parent), m_pFeedback(&KxFeedback::Default())
{
    m_pBase = base;
    m_pObjects = GetObjects3D(GetProject());
    if (m_pObjects) m_precision = m_pObjects->GetPrecision();
    // The view moves each click to its snap point before handing it on.
    m_bPointSnap = 1;
}

// Defined here and not in the header because the unique_ptr members need the complete
// KxFromO3DDialog to delete it, and the header only declares that class.
KxO3Ddialog::~KxO3Ddialog() = default;

void KxO3Ddialog::DoDataExchange(kxw::DataExchange& dx)
{
    kxw::DDX_Text(dx, kName, m_strName);
    kxw::DDX_Text(dx, kEast, m_strEast);
    kxw::DDX_Text(dx, kNorth, m_strNorth);
    kxw::DDX_Text(dx, kHeight, m_strHeight);
    kxw::DDX_Text(dx, kBearing, m_strBearing);
    kxw::DDX_Text(dx, kZenith, m_strZenith);
    // A template may leave out the display mode box; m_nShow then keeps the value it got from the
    // object.
    if (GetDlgItem(int(kShow))) kxw::DDX_CBIndex(dx, kShow, m_nShow);
}

bool KxO3Ddialog::OnInitDialog()
{
    KxTaskDialog::OnInitDialog();
    return true;
}

void KxO3Ddialog::OnCancel()
{
    if (MayEnd()) KxTaskDialog::OnCancel();
}

int KxO3Ddialog::MayEnd()
{
    // Only the open sub-dialog counts. A retired one may still exist but no longer holds up the
    // end.
    return IsClearSubDialog(m_pFromObject.get());
}

void KxO3Ddialog::OnFromObject()
{
    // The sub-dialog is built for the type of the copy, hence the test of m_object. A second click
    // while one is open changes nothing.
    if (m_pFromObject || !m_pObjects || m_pObjects->GetCount() == 0 || !m_object) return;
    // The sub-dialog that ended last has long left its end message by now, so it can be deleted
    // here.
    m_pRetiredFromObject.reset();
    m_pFromObject = std::make_unique<KxFromO3DDialog>(GetParent(), this, m_pBase, m_object->GetType(), GetTemplateId(),
                                                      *m_pFeedback);
}

kxw::LRESULT KxO3Ddialog::OnFromObjectEnded()
{
    if (!m_pFromObject) return 0;
    QString texts[5];
    // The controls are read first because ShowTexts below writes back all members: a name typed
    // since the last read would otherwise be replaced by the old one. If the read fails or the
    // sub-dialog has no confirmed texts, the members stay as they are.
    if (UpdateData(true) && m_pFromObject->GetBaseTexts(texts)) {
        m_strEast = texts[0];
        m_strNorth = texts[1];
        m_strHeight = texts[2];
        m_strBearing = texts[3];
        m_strZenith = texts[4];
        ShowTexts();
        QString size;
        const int code = m_pFromObject->GetSizeText(size);
        // Comes after ShowTexts and before UpdatePreview, so the kind finds the base fields filled
        // and one preview covers base and size together.
        TakeFromObject(size, code);
        UpdatePreview();
    }
    // Moved, not reset, as the sub-dialog may still be executing. The move also empties
    // m_pFromObject before NotifyChanged, so drawing is back with this dialog by then.
    m_pRetiredFromObject = std::move(m_pFromObject);
    NotifyChanged(1, nullptr);
    return 0;
}

void KxO3Ddialog::TakeFromObject(const QString&, int) {}

int KxO3Ddialog::IsTopLevel() const
{
    return GetOwnerWnd() == GetParent() ? 1 : 0;
}

QString KxO3Ddialog::Format(double value, int quantity) const
{
    // The class is used as an index without a check; pass only the class numbers 0 to 3.
    return FormatDouble(value, m_precision.decimals[quantity]);
}

QString KxO3Ddialog::FormatAngle(double gon) const
{
    return KxHexEdit::GonToUser(gon, m_precision.decimals[3], 0);
}

double KxO3Ddialog::Number(const QString& text)
{
    return GetDouble(text, 0, 0, 1);
}

double KxO3Ddialog::Angle(const QString& text)
{
    return KxHexEdit::UserToGon(text);
}

void KxO3Ddialog::LoadBaseSettings(unsigned unnamed)
{
    // The defaults must be in the members before LoadINI gets their addresses, as a setting that
    // is not found leaves the default standing.
    m_strName = kxo3d::Text(unnamed);
    m_strEast = QStringLiteral("1000.0");
    m_strNorth = QStringLiteral("1000.0");
    m_strHeight = QStringLiteral("100.0");
    m_strBearing = QStringLiteral("100.0");
    m_strZenith = QStringLiteral("100.0");
    LoadINI(QStringLiteral("NAME"), &m_strName);
    LoadINI(QStringLiteral("X0"), &m_strEast);
    LoadINI(QStringLiteral("Y0"), &m_strNorth);
    LoadINI(QStringLiteral("Z0"), &m_strHeight);
    LoadINI(QStringLiteral("HZ"), &m_strBearing);
    LoadINI(QStringLiteral("VT"), &m_strZenith);
}

QString KxO3Ddialog::BaseDefinition(int type) const
{
    // One arg call with all seven texts replaces them in a single pass, so a name containing "%3"
    // is not expanded again, as it would be with chained calls. Type 2 and name A with the default
    // texts give "2|A|1000.0|1000.0|100.0|100.0|100.0|0|".
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|0|")
        .arg(QString::number(type), m_strName, m_strEast, m_strNorth, m_strHeight, m_strBearing, m_strZenith);
}

void KxO3Ddialog::ShowBaseParameters(const KxObject3D& object)
{
    m_strName = object.GetName();
    double p[5];
    // The call fills east, north, height, bearing and zenith in this order and returns the display
    // mode. Only members are set here; the controls follow with the next ShowTexts.
    m_nShow = object.GetBaseParameters(p);
    m_strEast = Format(p[0], 0);
    m_strNorth = Format(p[1], 0);
    m_strHeight = Format(p[2], 1);
    m_strBearing = FormatAngle(p[3]);
    m_strZenith = FormatAngle(p[4]);
}

void KxO3Ddialog::ApplyBaseParameters(KxObject3D& object)
{
    // No feedback is passed because this runs with each preview, also on a half-typed name;
    // CheckName does the telling at OK.
    object.SetName(m_strName, nullptr);
    const double p[5] = {Number(m_strEast), Number(m_strNorth), Number(m_strHeight), Angle(m_strBearing),
                         Angle(m_strZenith)};
    object.SetBaseParameters(p, m_nShow);
}

int KxO3Ddialog::GetDtmElevation(double x, double y, double* z) const
{
    KxProject* project = GetProject();
    const auto* dtm = project ? dynamic_cast<const KxDtm*>(project->GetFacade(KxCoorFacadeKind::Dtm)) : nullptr;
    if (!dtm || !dtm->IsValid()) return 0;
    return dtm->GetElevation(x, y, z);
}

void KxO3Ddialog::FillShowModes(int count)
{
    auto* modes = GetDlgItemAs<kxw::ComboBox>(kShow);
    if (!modes) return;
    const QStringList items = kxo3d::Text(kO3DdialogShowModes).split(u'|');
    modes->ResetContent();
    for (int i = 0; i < count && i < items.size(); ++i)
        modes->AddString(items[i]);
    // A stored mode outside the offered ones selects the first entry: with count 2 and m_nShow 3,
    // row 0 is chosen.
    modes->SetCurSel(m_nShow >= 0 && m_nShow < count ? m_nShow : 0);
}

void KxO3Ddialog::ShowTexts()
{
    // The old value is restored instead of 1, so a call made before SetReady does not switch the
    // change handlers on too early.
    const int initialised = m_nReady;
    m_nReady = 0;
    UpdateData(false);
    m_nReady = initialised;
}

void KxO3Ddialog::PutText(unsigned id, const QString& text)
{
    // Setting the text of an edit control puts its caret back to the start, so an equal text is
    // left alone.
    if (GetDlgItemText(int(id)) == text) return;
    const int initialised = m_nReady;
    m_nReady = 0;
    SetDlgItemText(int(id), text);
    m_nReady = initialised;
}

void KxO3Ddialog::UpdatePreview()
{
    if (!m_nReady || !m_object || !UpdateData(true)) return;
    // The base values go in first, so ApplyOwnParameters works on a copy whose origin and axis are
    // already current.
    ApplyBaseParameters(*m_object);
    ApplyOwnParameters();
    OnFocus();
    NotifyChanged(0, nullptr);
}

void KxO3Ddialog::Tell(unsigned picture, unsigned textId)
{
    m_pFeedback->Ask(Module(), GetTemplateId(), picture, 0, textId);
}

int KxO3Ddialog::CheckName()
{
    if (KxObject3D::CheckName(m_strName, m_pFeedback)) return 1;
    GotoCtrl(kName, 0, 0, 0);
    return 0;
}

void KxO3Ddialog::Store(bool saveSettings)
{
    KxProject* project = GetProject();
    if (IsTopLevel() && m_pObjects && project && m_object) {
        project->LockEdit(0);
        // Taken before the move empties m_object. Afterwards the pointer serves only to ask the
        // container whether it holds the object, and it is not dereferenced here.
        const KxObject3D* stored = m_object.get();
        project->StartUndoGroup(1, 0);
        m_pObjects->ReplaceObject3D(m_nEditIndex, std::move(m_object), -1, 1);
        project->CloseUndoGroup();
        if (m_pObjects->GetObject3DIndex(stored) >= 0) project->SetShowOfItem(kO3DdialogObjectsItem, 1);
        if (saveSettings) SaveINI(1);
    }
    // Reached in all cases, also by a child or when there was no container or project to store
    // into.
    EndTask();
    PostNcDestroy();
}

int KxO3Ddialog::CatchPoint(std::int64_t index)
{
    if (m_pFromObject) return m_pFromObject->CatchPoint(index);
    KxProject* project = GetProject();
    if (!project || index < 0 || index >= project->GetPointCount()) return 0;
    const KxPoint3D p = project->GetPoint3D(index);
    return UsePosition(p.x, p.y, p.z, project->GetPointValidity(index));
}

int KxO3Ddialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (m_pFromObject) return m_pFromObject->CatchCoords(x, y, tolerance, flags);
    if (flags != 1) return 0;
    KxProject* project = GetProject();
    KxPointArray* points = project ? project->GetPointArray() : nullptr;
    // The search radius is three pick tolerances: a tolerance of 0.5 m finds points up to 1.5 m
    // away. Without a point array the result is -1, and the clicked place itself is used.
    const std::int64_t nearest = points ? points->GetNearestPoint(x, y, 3.0 * tolerance, false) : -1;
    if (nearest >= 0) {
        project->ActivatePointAt(nearest);
        return CatchPoint(nearest);
    }
    double z = 0.0;
    // Bits 1 and 2 stand for the plan position and 4 for the height, so 7 carries a terrain height
    // and 3 leaves the height text as it was.
    const std::uint32_t validity = GetDtmElevation(x, y, &z) ? 7u : 3u;
    return UsePosition(x, y, z, validity);
}

void KxO3Ddialog::SetPositionTexts(double x, double y, double z, std::uint32_t validity, QString& east, QString& north,
                                   QString& height)
{
    // Picked positions keep the point store's own resolution: millimetres in plan, a tenth of that in height.
    east = FormatDouble(x, 3);
    north = FormatDouble(y, 3);
    if (validity & KxPointArray::kHeight) height = FormatDouble(z, 4);
}

int KxO3Ddialog::UsePosition(double x, double y, double z, std::uint32_t validity)
{
    // Reads what was typed before the pick: the bearing below is computed from the origin texts,
    // and these may have changed since the last read.
    if (!UpdateData(true)) return 0;
    if (HasFocus(kEast) || HasFocus(kNorth)) {
        SetPositionTexts(x, y, z, validity, m_strEast, m_strNorth, m_strHeight);
        PutText(kEast, m_strEast);
        PutText(kNorth, m_strNorth);
        PutText(kHeight, m_strHeight);
        OriginPicked();
        return 1;
    }
    if (HasFocus(kBearing)) {
        // The differences run from the origin to the click, east first: origin 1000/1000 and a
        // click at 1010/1005 give 10 and 5.
        m_strBearing = FormatAngle(ArcTan(x - Number(m_strEast), y - Number(m_strNorth), KxAngleGon, 1));
        PutText(kBearing, m_strBearing);
        BearingPicked();
        return 1;
    }
    // With the focus in another field the base leaves the click unused; a kind with own pick
    // fields overrides the method.
    return 0;
}

void KxO3Ddialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                       double size)
{
    if (m_pFromObject) {
        m_pFromObject->Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
        return;
    }
    if (!dc || !m_object) return;
    const KxO3DView view{pixelX, orgX, pixelY, orgY, m_pObjects ? m_pObjects->GetServices().GetLayers() : nullptr};
    QPen pen(kxw::ColorFromRef(colour));
    // The former pen goes back after drawing, as the local pen ends with this call.
    const QPen previous = dc->SelectPen(pen);
    m_object->Draw(*dc, view, colour, nullptr, size, -1);
    dc->SelectPen(previous);
}
