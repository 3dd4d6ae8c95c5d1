// KxEdit3DlineDialog: a spatial line by its two points or by its start, direction and length.

#include "objects3d/ui/KxEdit3DlineDialog.h"

#include "api/KxGeoO3Dline.h"
#include "facade/KxObjects3DFacade.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "objects3d/KxO3DEntry.h"
#include "objects3d/KxO3DTexts.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <cmath>

namespace
{
constexpr unsigned kLineNoLength = 24572;
constexpr unsigned kLineSwapTip = 24573;
constexpr unsigned kLineUnnamed = 24580;
constexpr unsigned kLineWarning = 1090;
// Compared with the absolute length in CheckOwn; a length of exactly 0.001 still passes.
constexpr double kLineShortest = 0.001;
} // namespace

void KxEdit3DlineDialog::BuildTemplate(kxw::Dlg& d, bool withRadius)
{
    // Everything below the length row moves down by r to make room for the radius. With it the
    // dialog is 176 high instead of 160 and the display mode label sits at 127 instead of 111.
    const int r = withRadius ? 16 : 0;
    d.font(u"Microsoft Sans Serif", 8).size(236, 160 + r).style(kxw::ws::DsSetFont);
    d.label(-1, u"&Rechtswert").at(7, 9, 50, 8);
    d.edit(kEast).at(60, 7, 70, 12);
    d.label(-1, u"&Hochwert").at(7, 25, 50, 8);
    d.edit(kNorth).at(60, 23, 70, 12);
    d.label(-1, u"Höhe").at(7, 41, 50, 8);
    d.edit(kHeight).at(60, 39, 70, 12);
    d.button(kSwap, u"[").at(134, 7, 10, 44);
    d.edit(kEndEast).at(148, 7, 70, 12);
    d.edit(kEndNorth).at(148, 23, 70, 12);
    d.edit(kEndHeight).at(148, 39, 70, 12);
    d.label(-1, u"&Hz-Richtung").at(7, 61, 50, 8);
    d.edit(kBearing).at(60, 59, 70, 12);
    d.label(-1, u"&Zenitwinkel").at(7, 77, 50, 8);
    d.edit(kZenith).at(60, 75, 70, 12);
    d.label(-1, u"&Länge (3D)").at(7, 93, 50, 8);
    d.edit(kLength).at(60, 91, 70, 12);
    if (withRadius) {
        d.label(-1, u"Radius").at(7, 109, 50, 8);
        d.edit(kRadius).at(60, 107, 70, 12);
    }
    d.label(-1, u"&Zeige").at(7, 111 + r, 50, 8);
    d.dropList(kShow).at(60, 109 + r, 158, 60);
    d.label(-1, u"&Name").at(7, 127 + r, 50, 8);
    d.edit(kName).at(60, 125 + r, 158, 12);
    d.button(kFromObject, u"Von &Objekt...").at(7, 141 + r, 70, 14);
    d.defButton(IDOK, u"OK").at(168, 141 + r, 50, 14);
}

KXW_REGISTER_RESOURCES(KxEdit3DlineDialog)
{
    kxw::Dlg d(KxEdit3DlineDialog::kTemplate, u"Raumgerade");
    KxEdit3DlineDialog::BuildTemplate(d, false);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// The six coordinate fields lead to OnPointChanged, bearing, zenith angle and length to
// OnAxisChanged, so each edit recomputes the other group. The radius has no entry here; the
// cylinder dialog adds its own.
KXW_MAP(KxEdit3DlineDialog, KxO3Ddialog)
    .onControl(kxm::BN_CLICKED, KxEdit3DlineDialog::kSwap, &KxEdit3DlineDialog::SwapPoints)
    .onControl(kxm::EN_CHANGE, KxEdit3DlineDialog::kEast, &KxEdit3DlineDialog::OnPointChanged)
    .onControl(kxm::EN_CHANGE, KxEdit3DlineDialog::kNorth, &KxEdit3DlineDialog::OnPointChanged)
    .onControl(kxm::EN_CHANGE, KxEdit3DlineDialog::kHeight, &KxEdit3DlineDialog::OnPointChanged)
    .onControl(kxm::EN_CHANGE, KxEdit3DlineDialog::kEndEast, &KxEdit3DlineDialog::OnPointChanged)
    .onControl(kxm::EN_CHANGE, KxEdit3DlineDialog::kEndNorth, &KxEdit3DlineDialog::OnPointChanged)
    .onControl(kxm::EN_CHANGE, KxEdit3DlineDialog::kEndHeight, &KxEdit3DlineDialog::OnPointChanged)
    .onControl(kxm::EN_CHANGE, KxEdit3DlineDialog::kBearing, &KxEdit3DlineDialog::OnAxisChanged)
    .onControl(kxm::EN_CHANGE, KxEdit3DlineDialog::kZenith, &KxEdit3DlineDialog::OnAxisChanged)
    .onControl(kxm::EN_CHANGE, KxEdit3DlineDialog::kLength, &KxEdit3DlineDialog::OnAxisChanged)
    .onControl(kxm::CBN_SELCHANGE, KxEdit3DlineDialog::kShow, &KxEdit3DlineDialog::OnShowChanged)
    .onControl(kxm::EN_SETFOCUS, KxEdit3DlineDialog::kName, &KxEdit3DlineDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxEdit3DlineDialog::kEast, &KxEdit3DlineDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxEdit3DlineDialog::kNorth, &KxEdit3DlineDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxEdit3DlineDialog::kHeight, &KxEdit3DlineDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxEdit3DlineDialog::kBearing, &KxEdit3DlineDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxEdit3DlineDialog::kZenith, &KxEdit3DlineDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxEdit3DlineDialog::kEndEast, &KxEdit3DlineDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxEdit3DlineDialog::kEndNorth, &KxEdit3DlineDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxEdit3DlineDialog::kEndHeight, &KxEdit3DlineDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxEdit3DlineDialog::kLength, &KxEdit3DlineDialog::OnFocusField);

// Leaves m_object empty and creates no window. The derived constructor has to set the object first
// and then call Create.
KxEdit3DlineDialog::KxEdit3DlineDialog(unsigned templateId, kxw::Wnd* parent, KxCoorBase* base)
    : KxO3Ddialog(templateId, parent, base)
{}

// Defined here because the header only declares KxToolTipCtrl, and the unique_ptr needs the
// complete type to delete it.
KxEdit3DlineDialog::~KxEdit3DlineDialog() = default;

KxEdit3DlineDialog::KxEdit3DlineDialog(kxw::Wnd* parent, KxCoorBase* base, std::int64_t index)
    : KxO3Ddialog(kTemplate, parent, base)
{
    // Also taken when there is no object facade to copy a stored line from. The default length is
    // set before LoadINI gets the address of its text.
    if (index < 0 || !m_pObjects) {
        LoadBaseSettings(kLineUnnamed);
        m_strLength = QStringLiteral("100.0");
        LoadINI(QStringLiteral("LN"), &m_strLength);
        LoadINI(1, QStringLiteral("Edit3DlineDialog"));
        // The line adds just its length to the base definition, "100.0|" with the default.
        const QString definition = BaseDefinition(KxObject3D::kLine) + m_strLength + u'|';
        m_object = std::make_unique<KxO3Dline>(definition, nullptr);
    } else {
        // OnOK tests this index: 0 or above means the stored line is being edited, below 0 that a
        // new one is stored.
        m_nEditIndex = index;
        m_object = m_pObjects->CopyObject3D(index);
    }
    // Comes after m_object is set, because OnInitDialog takes the texts from the object.
    Create(kTemplate, parent);
    m_nWanted = kWantPoint;
}

KxEdit3DlineDialog::KxEdit3DlineDialog(kxw::Wnd* parent, KxCoorBase* base, const KxObject3D& object)
    : KxO3Ddialog(kTemplate, parent, base)
{
    // The dialog works on its own copy, so the caller's object stays as it is while fields are
    // edited.
    m_object = object.Copy();
    Create(kTemplate, parent);
    m_nWanted = kWantPoint;
}

void KxEdit3DlineDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxO3Ddialog::DoDataExchange(dx);
    // UpdateData(true) brings the fields into these strings. Methods that change a string
    // afterwards write it back themselves, with PutText or ShowTexts.
    kxw::DDX_Text(dx, kLength, m_strLength);
    kxw::DDX_Text(dx, kEndEast, m_strEndEast);
    kxw::DDX_Text(dx, kEndNorth, m_strEndNorth);
    kxw::DDX_Text(dx, kEndHeight, m_strEndHeight);
}

double KxEdit3DlineDialog::AxisLength() const
{
    // The cylinder dialog overrides this and the setter below; the shared code goes through the
    // two hooks and need not know the object's type.
    const auto* line = dynamic_cast<const KxO3Dline*>(m_object.get());
    return line ? line->GetLength() : 0.0;
}

void KxEdit3DlineDialog::SetAxisLength(double length)
{
    if (auto* line = dynamic_cast<KxO3Dline*>(m_object.get())) line->SetLength(length);
}

void KxEdit3DlineDialog::ShowOwnParameters()
{
    m_strLength = Format(AxisLength(), 2);
}

bool KxEdit3DlineDialog::OnInitDialog()
{
    // The texts are taken from the object before the base call and before ShowEndPoint, whose
    // UpdateData(true) reads the fields back into the strings.
    if (m_object) {
        ShowBaseParameters(*m_object);
        ShowOwnParameters();
    }
    KxO3Ddialog::OnInitDialog();
    FillShowModes(3);
    // The end point is not taken from the object but computed from start, direction and length.
    ShowEndPoint();
    m_pTips = std::make_unique<KxToolTipCtrl>();
    if (m_pTips->Create(this)) {
        // The tool gets a pointer into this string's buffer, so the text is held in a member that
        // lives as long as the dialog and not in a temporary.
        m_strTip = kxo3d::Text(kLineSwapTip);
        if (kxw::Wnd* swap = GetDlgItem(int(kSwap)))
            m_pTips->AddWindowTool(swap, reinterpret_cast<const char16_t*>(m_strTip.utf16()));
    }
    // Comes last: until then OnPointChanged and OnAxisChanged return at once, so filling the
    // fields above sets off no recalculation.
    SetReady();
    return true;
}

void KxEdit3DlineDialog::ShowEndPoint()
{
    if (!m_object || !UpdateData(true)) return;
    // The object must have the typed start and direction before LocalToGlobal uses them; otherwise
    // the end point would follow the old axis.
    ApplyBaseParameters(*m_object);
    double x = 0.0, y = 0.0, z = 0.0;
    // The axis is the local z direction, so the end point is the local point (0, 0, length). From
    // start 100, 200, 50 with zenith angle 0 and length 10 it lies at 100, 200, 60.
    m_object->LocalToGlobal(0.0, 0.0, Number(m_strLength), &x, &y, &z);
    m_strEndEast = Format(x, 0);
    m_strEndNorth = Format(y, 0);
    m_strEndHeight = Format(z, 1);
    PutText(kEndEast, m_strEndEast);
    PutText(kEndNorth, m_strEndNorth);
    PutText(kEndHeight, m_strEndHeight);
}

void KxEdit3DlineDialog::ShowDirection()
{
    if (!m_object || !UpdateData(true)) return;
    // Works from the texts of both points, not from the object. The length is the spatial one:
    // from 0, 0, 0 to 2, 3, 6 it is 7.
    const KxO3DDirection d = kxo3dentry::Direction(Number(m_strEast), Number(m_strNorth), Number(m_strHeight),
                                                   Number(m_strEndEast), Number(m_strEndNorth), Number(m_strEndHeight));
    m_strBearing = FormatAngle(d.bearing);
    m_strZenith = FormatAngle(d.zenith);
    m_strLength = Format(d.length, 2);
    PutText(kBearing, m_strBearing);
    PutText(kZenith, m_strZenith);
    PutText(kLength, m_strLength);
    // Has to follow the new bearing and zenith texts, or the object would keep the old direction.
    // The length is not set here; ApplyOwnParameters does that.
    ApplyBaseParameters(*m_object);
}

void KxEdit3DlineDialog::OnPointChanged()
{
    // The user moved a point, so both points stand and direction and length give way.
    if (!IsReady()) return;
    ShowDirection();
    UpdatePreview();
}

void KxEdit3DlineDialog::OnAxisChanged()
{
    // The reverse of OnPointChanged: the start stands and the end point gives way.
    if (!IsReady()) return;
    ShowEndPoint();
    UpdatePreview();
}

void KxEdit3DlineDialog::ApplyOwnParameters()
{
    // Goes through the virtual setter, so the cylinder dialog can use this method for its own
    // length.
    SetAxisLength(Number(m_strLength));
}

void KxEdit3DlineDialog::SwapPoints()
{
    // Reads the fields first so that the latest input is swapped. The coordinates change places as
    // texts, without being parsed and formatted again, and so lose no digits. The length stays,
    // being the same in both directions.
    if (!UpdateData(true)) return;
    std::swap(m_strEast, m_strEndEast);
    std::swap(m_strNorth, m_strEndNorth);
    std::swap(m_strHeight, m_strEndHeight);
    // The direction is reversed by itself instead of being derived from the swapped points: a line
    // that rose from its start now falls from the new one.
    double bearing = Angle(m_strBearing), zenith = Angle(m_strZenith);
    kxo3dentry::Swap(&bearing, &zenith);
    m_strBearing = FormatAngle(bearing);
    m_strZenith = FormatAngle(zenith);
    ShowTexts();
    UpdatePreview();
}

int KxEdit3DlineDialog::UsePosition(double x, double y, double z, std::uint32_t validity)
{
    // A click goes to the end point only while the focus is in its easting or northing. The end
    // height does not count, so with the focus there the base class handles the position as well.
    if (!HasFocus(kEndEast) && !HasFocus(kEndNorth)) return KxO3Ddialog::UsePosition(x, y, z, validity);
    if (!UpdateData(true)) return 0;
    SetPositionTexts(x, y, z, validity, m_strEndEast, m_strEndNorth, m_strEndHeight);
    PutText(kEndEast, m_strEndEast);
    PutText(kEndNorth, m_strEndNorth);
    PutText(kEndHeight, m_strEndHeight);
    // The strings already hold the new end point and PutText has put it into the fields, which
    // ShowDirection reads again before it computes.
    ShowDirection();
    UpdatePreview();
    GotoCtrl(IDOK, 0, 0, 0);
    return 1;
}

void KxEdit3DlineDialog::OriginPicked()
{
    // A picked start leaves the end point where it is, so direction and length are recomputed. The
    // focus then moves to the end easting, which lets the next click set the end point through
    // UsePosition.
    ShowDirection();
    UpdatePreview();
    GotoCtrl(kEndEast, 0, 0, 0);
}

void KxEdit3DlineDialog::BearingPicked()
{
    // Here start and length are kept and the end point swings round to the new bearing.
    ShowEndPoint();
    UpdatePreview();
}

void KxEdit3DlineDialog::TakeFromObject(const QString& size, int code)
{
    // Only code 2 carries a length for the line. With another code the text stays unchanged and
    // the focus goes to the length for typing.
    if (code == 2) {
        m_strLength = size;
        PutText(kLength, m_strLength);
        GotoCtrl(IDOK, 0, 0, 0);
    } else {
        GotoCtrl(kLength, 0, 0, 0);
    }
    // Runs in both cases, so the end point matches the fields whatever was taken.
    ShowEndPoint();
}

int KxEdit3DlineDialog::CheckOwn()
{
    // The sign does not matter: -5 passes and gives an end point behind the start, while 0.0005 is
    // refused.
    if (std::fabs(Number(m_strLength)) >= kLineShortest) return 1;
    GotoCtrl(kLength, 0, 0, 0);
    Tell(kLineWarning, kLineNoLength);
    return 0;
}

void KxEdit3DlineDialog::OnOK()
{
    // The order counts: UpdateData runs before the two checks so that they see the current input,
    // and CheckOwn is not reached when the name is refused. A failure at any step returns before
    // Store.
    if (!MayEnd() || !m_object || !UpdateData(true) || !CheckName() || !CheckOwn()) return;
    // Start and direction go into the object first, then the kind's own values through the virtual
    // call, so that Store finds it complete.
    ApplyBaseParameters(*m_object);
    ApplyOwnParameters();
    Store(m_nEditIndex < 0);
}

void KxEdit3DlineDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                              double size)
{
    KxO3Ddialog::Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
    if (!dc || !m_object) return;
    double p[5];
    // Fills the five base parameters and returns the display mode; together with AxisLength() they
    // give a temporary line lying on the object's axis. The edited object itself is not changed by
    // drawing.
    const int show = m_object->GetBaseParameters(p);
    // The arrow shows which way the axis runs, for the cylinder as for the line.
    const KxO3Dline axis(p, AxisLength(), nullptr, show, nullptr);
    const KxO3DView view{pixelX, orgX, pixelY, orgY, nullptr};
    axis.DrawArrow(*dc, view, colour, size);
}
