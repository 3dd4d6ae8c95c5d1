// KxCenterDefDialog: the rough centre of the joining arc, typed or clicked, with the radius it gives.

#include "linecons/ui/KxCenterDefDialog.h"

#include "linecons/ui/KxLineJoinByArcDialog.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

#include <cmath>

// Lets the user type or click a rough centre and shows the radius which the join's solver finds
// near it. OnInitDialog fills the fields and then raises m_bReady, after which an edit blanks the
// radius text. A click goes through CatchCoords into the fields, through PreviewRadius and on into
// the join task at once. Typed values reach m_centre only in OnOK, and only when PreviewRadius
// accepts them.
KXW_REGISTER_RESOURCES(KxCenterDefDialog)
{
    using D = KxCenterDefDialog;
    kxw::Dlg d(D::kTemplate, u"Mittelpunkt");
    d.font(u"Microsoft Sans Serif", 8).size(150, 78);
    d.label(-1, u"&Rechtswert").at(7, 9, 50, 8);
    d.edit(D::kEast).at(60, 7, 83, 12);
    d.label(-1, u"&Hochwert").at(7, 25, 50, 8);
    d.edit(D::kNorth).at(60, 23, 83, 12);
    d.label(-1, u"Radius").at(7, 41, 50, 8);
    d.label(D::kRadiusText, u"").at(60, 41, 83, 8);
    d.defButton(IDOK, u"OK").at(37, 57, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(93, 57, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxCenterDefDialog, KxTaskDialog)
    .onControl(kxm::EN_CHANGE, KxCenterDefDialog::kEast, &KxCenterDefDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxCenterDefDialog::kNorth, &KxCenterDefDialog::OnFieldChanged);

KxCenterDefDialog::KxCenterDefDialog(kxw::Wnd* view, KxLineJoinByArcDialog* join, const QPoint& position,
                                     KxCoorBase* base, const KxPoint& centre)
    : KxTaskDialog(kTemplate, view), m_pJoin(join), m_position(position), m_centre(centre)
{
    m_pBase = base;
    if (join) SetOwnerWnd(join);
    m_nWanted = 0;
    Create(kTemplate, view);
}

KxCenterDefDialog::~KxCenterDefDialog() = default;

bool KxCenterDefDialog::OnInitDialog()
{
    // An unset centre leaves both strings empty, so the fields start blank.
    if (m_centre.Valid()) {
        m_east = KxPointArray::FormatX(m_centre.x, 3, 0, u'.', 0);
        m_north = KxPointArray::FormatY(m_centre.y, 3, 0, u'.', 0);
    }
    SetTopLeft(m_position.x(), m_position.y(), nullptr);
    KxTaskDialog::OnInitDialog();
    UpdateData(false);
    // Raised only after UpdateData has written the fields, so that filling them does not count as
    // an edit in OnFieldChanged. The preview follows, because such an edit would blank its text.
    m_bReady = true;
    if (m_centre.Valid()) PreviewRadius();
    return true;
}

void KxCenterDefDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kEast, m_east);
    kxw::DDX_Text(dx, kNorth, m_north);
}

void KxCenterDefDialog::OnFieldChanged()
{
    // A radius belongs to one position, so an edit removes it. It is solved again at OK or at the
    // next click, not at each key.
    if (m_bReady) SetDlgItemText(kRadiusText, QString());
}

bool KxCenterDefDialog::PreviewRadius()
{
    // Reads the controls and not m_east and m_north, because CatchCoords fills the controls
    // without an UpdateData.
    const double x = GetDouble(GetDlgItemText(kEast), 0, 0, 1), y = GetDouble(GetDlgItemText(kNorth), 0, 0, 1);
    const double r = m_pJoin ? m_pJoin->Solver().RadiusNear(x, y) : 0.0;
    // A missing join task and a solver without a solution end here alike, as a radius near 0. The
    // sign is kept: -25 passes and is shown, 0.00005 does not.
    if (std::abs(r) < 1e-4) {
        SetDlgItemText(kRadiusText, QString());
        return false;
    }
    SetDlgItemText(kRadiusText, FormatDouble(r, 3));
    return true;
}

int KxCenterDefDialog::CatchPoint(std::int64_t /*index*/)
{
    return 0;
}

int KxCenterDefDialog::CatchCoords(double x, double y, double /*tolerance*/, unsigned flags)
{
    if (flags != 1 || !m_pJoin) return 0;
    // The two writes below are not edits by the user, so OnFieldChanged is held off until both
    // coordinates are in.
    m_bReady = false;
    SetDlgItemText(kEast, KxPointArray::FormatX(x, 3, 0, u'.', 0));
    SetDlgItemText(kNorth, KxPointArray::FormatY(y, 3, 0, u'.', 0));
    m_bReady = true;
    // A click that gives no radius still fills the fields and counts as taken, but m_centre and
    // the arc of the join task stay as they were.
    if (PreviewRadius()) {
        m_pJoin->ShowRadius(m_pJoin->Solver().RadiusNear(x, y));
        m_centre = KxPoint(x, y);
        m_pJoin->RebuildArc();
        m_pJoin->NotifyChanged(0, nullptr);
    }
    return 1;
}

void KxCenterDefDialog::Draw(kxw::DC* /*dc*/, double /*pixelX*/, double /*orgX*/, double /*pixelY*/, double /*orgY*/,
                             std::uint32_t /*colour*/, double /*size*/)
{}

void KxCenterDefDialog::OnOK()
{
    // UpdateData comes first, so that m_east and m_north hold the same text that PreviewRadius
    // judges. If either fails, the dialog stays open.
    if (!UpdateData(true) || !PreviewRadius()) return;
    m_centre = KxPoint(GetDouble(m_east, 0, 0, 1), GetDouble(m_north, 0, 0, 1));
    // Set before the base call, which ends the task, because the join task reads the flag at the
    // end message.
    m_bAccepted = true;
    KxTaskDialog::OnOK();
}

void KxCenterDefDialog::OnCancel()
{
    m_bAccepted = false;
    KxTaskDialog::OnCancel();
}
