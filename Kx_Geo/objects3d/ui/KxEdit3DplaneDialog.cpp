// KxEdit3DplaneDialog: a bounded plane by its origin, normal, outline and horizontal trace.

#include "objects3d/ui/KxEdit3DplaneDialog.h"

#include "facade/KxObjects3DFacade.h"
#include "objects3d/KxO3DTexts.h"
#include "objects3d/KxO3Dplane.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

namespace
{
constexpr unsigned kPlaneUnnamed = 24590;
constexpr unsigned kPlaneTraceModes = 24591;
// Handed to FillShowModes when the window opens; a sphere passes 4 there.
constexpr int kPlaneShowModes = 3;
// Two texts per corner, u at the even index and v at the odd one. The defaults below, m_corners,
// the control ids from kFirstCorner and the array given to SetCorners share this order, so a
// change to one of them has to be made in all.
const char* const kPlaneCornerKeys[8] = {"U1", "V1", "U2", "V2", "U3", "V3", "U4", "V4"};
// A square of side 20 centred on the local origin, from the lower left corner by way of the lower
// right and upper right to the upper left, like the corner labels in the template.
const char* const kPlaneCornerDefaults[8] = {"-10.0", "-10.0", " 10.0", "-10.0", " 10.0", " 10.0", "-10.0", " 10.0"};
} // namespace

KXW_REGISTER_RESOURCES(KxEdit3DplaneDialog)
{
    using D = KxEdit3DplaneDialog;
    kxw::Dlg d(D::kTemplate, u"Ebene");
    d.font(u"Microsoft Sans Serif", 8).size(250, 206).style(kxw::ws::DsSetFont);
    d.group(-1, u"Lokaler Ursprung").at(7, 3, 236, 52);
    d.label(-1, u"&Rechtswert").at(14, 15, 50, 8);
    d.edit(D::kEast).at(70, 13, 96, 12);
    d.label(-1, u"&Hochwert").at(14, 28, 50, 8);
    d.edit(D::kNorth).at(70, 26, 96, 12);
    d.label(-1, u"Höhe").at(14, 41, 50, 8);
    d.edit(D::kHeight).at(70, 39, 96, 12);
    d.end();
    d.group(-1, u"Richtung der Ebenen-Normale").at(7, 57, 236, 38);
    d.label(-1, u"&Hz-Richtung").at(14, 69, 50, 8);
    d.edit(D::kBearing).at(70, 67, 96, 12);
    d.label(-1, u"&Zenitwinkel").at(14, 82, 50, 8);
    d.edit(D::kZenith).at(70, 80, 96, 12);
    d.end();
    d.group(-1, u"Eckpunkte im u-v-System").at(7, 97, 236, 64);
    const char16_t* const labels[4] = {u"&Links unten", u"&Rechts unten", u"Rechts &oben", u"Links oben"};
    // Each corner takes two ids in a row. Corner 2 ("Rechts &oben") gets y = 109 + 26 = 135 and
    // the ids 24595 and 24596, which DoDataExchange ties to m_corners[4] and m_corners[5].
    for (int corner = 0; corner < 4; ++corner) {
        const int y = 109 + 13 * corner;
        d.label(-1, labels[corner]).at(14, y + 2, 54, 8);
        d.edit(int(D::kFirstCorner) + 2 * corner).at(70, y, 80, 12);
        d.edit(int(D::kFirstCorner) + 2 * corner + 1).at(156, y, 80, 12);
    }
    d.end();
    d.check(D::kTrace, u"Zeige horiz. Spur in Höhe von").at(7, 165, 120, 10);
    d.dropList(D::kTraceMode).at(130, 164, 30, 40);
    d.edit(D::kTraceValue).at(164, 164, 79, 12);
    d.label(-1, u"&Zeige").at(7, 180, 30, 8);
    d.dropList(D::kShow).at(40, 178, 100, 60);
    d.label(-1, u"&Name").at(146, 180, 24, 8);
    d.edit(D::kName).at(172, 178, 71, 12);
    d.button(D::kFromObject, u"Von &Objekt...").at(7, 192, 70, 14);
    d.defButton(IDOK, u"OK").at(193, 192, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// The range entries depend on ids that follow one another. kTraceValue (24601) lies beyond the
// corner run 24591 to 24598, with the check box and the mode list in between, and so has entries
// of its own. For the name only the focus is mapped here, not a change of its text.
KXW_MAP(KxEdit3DplaneDialog, KxO3Ddialog)
    .onControl(kxm::BN_CLICKED, KxEdit3DplaneDialog::kTrace, &KxEdit3DplaneDialog::OnTraceSwitch)
    .onControl(kxm::CBN_SELCHANGE, KxEdit3DplaneDialog::kShow, &KxEdit3DplaneDialog::OnChanged)
    .onControl(kxm::CBN_SELCHANGE, KxEdit3DplaneDialog::kTraceMode, &KxEdit3DplaneDialog::OnChanged)
    .onControlRange(kxm::EN_CHANGE, KxEdit3DplaneDialog::kEast, KxEdit3DplaneDialog::kZenith,
                    &KxEdit3DplaneDialog::OnChanged)
    .onControlRange(kxm::EN_CHANGE, KxEdit3DplaneDialog::kFirstCorner, KxEdit3DplaneDialog::kFirstCorner + 7,
                    &KxEdit3DplaneDialog::OnChanged)
    .onControl(kxm::EN_CHANGE, KxEdit3DplaneDialog::kTraceValue, &KxEdit3DplaneDialog::OnChanged)
    .onControlRange(kxm::EN_SETFOCUS, KxEdit3DplaneDialog::kName, KxEdit3DplaneDialog::kZenith,
                    &KxEdit3DplaneDialog::OnFocusField)
    .onControlRange(kxm::EN_SETFOCUS, KxEdit3DplaneDialog::kFirstCorner, KxEdit3DplaneDialog::kFirstCorner + 7,
                    &KxEdit3DplaneDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxEdit3DplaneDialog::kTraceValue, &KxEdit3DplaneDialog::OnFocusField);

// m_object has to be complete before Create, because OnInitDialog fills the controls from it.
// Without a facade there is nothing to copy, so even an index of 0 or more then leads to a new
// plane.
KxEdit3DplaneDialog::KxEdit3DplaneDialog(kxw::Wnd* parent, KxCoorBase* base, std::int64_t index)
    : KxO3Ddialog(kTemplate, parent, base)
{
    if (index < 0 || !m_pObjects) {
        LoadBaseSettings(kPlaneUnnamed);
        for (int i = 0; i < 8; ++i) {
            // The default goes in before the address is handed to LoadINI, so the corner has a
            // usable number from the start.
            m_corners[i] = QString::fromLatin1(kPlaneCornerDefaults[i]);
            LoadINI(QString::fromLatin1(kPlaneCornerKeys[i]), &m_corners[i]);
        }
        LoadINI(1, QStringLiteral("Edit3DplaneDialog"));
        // Put together only after the settings calls, so that it carries the corners as they then
        // stand. Every corner ends with a bar: the defaults give -10.0|-10.0| 10.0|-10.0| 10.0|
        // 10.0|-10.0| 10.0| and then 0|0| for the trace, off and at zero.
        QString definition = BaseDefinition(KxObject3D::kPlane);
        for (const QString& corner : m_corners)
            definition += corner + u'|';
        m_object = std::make_unique<KxO3Dplane>(definition + QStringLiteral("0|0|"), nullptr);
    } else {
        m_nEditIndex = index;
        m_object = m_pObjects->CopyObject3D(index);
    }
    Create(kTemplate, parent);
    m_nWanted = kWantPoint;
}

// No settings are loaded here and m_nEditIndex stays as the base class left it; OnOK derives the
// flag for Store from that.
KxEdit3DplaneDialog::KxEdit3DplaneDialog(kxw::Wnd* parent, KxCoorBase* base, const KxObject3D& object)
    : KxO3Ddialog(kTemplate, parent, base)
{
    m_object = object.Copy();
    Create(kTemplate, parent);
    m_nWanted = kWantPoint;
}

void KxEdit3DplaneDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxO3Ddialog::DoDataExchange(dx);
    // The index in m_corners is also the offset of the control id, so i = 7 is V4 in control
    // 24598.
    for (int i = 0; i < 8; ++i)
        kxw::DDX_Text(dx, int(kFirstCorner) + i, m_corners[i]);
    kxw::DDX_Check(dx, kTrace, m_nTrace);
    kxw::DDX_CBIndex(dx, kTraceMode, m_nTraceMode);
    kxw::DDX_Text(dx, kTraceValue, m_strTraceValue);
}

// Turns the object's numbers into the member texts that the data exchange shows. If the object is
// no plane, or there is none, the members keep what they had.
void KxEdit3DplaneDialog::ShowPlaneParameters()
{
    const auto* plane = dynamic_cast<const KxO3Dplane*>(m_object.get());
    if (!plane) return;
    double values[9];
    // The first eight values are the corners, the ninth is the position of the trace; the result
    // is its on/off switch.
    m_nTrace = plane->GetCorners(values);
    for (int i = 0; i < 8; ++i)
        m_corners[i] = Format(values[i], 2);
    m_strTraceValue = Format(values[8], 2);
    // The value shown is the trace's v coordinate.
    m_nTraceMode = 0;
}

// The members are filled first, then the mode list, then the base class takes over. OnTraceSwitch
// is called by hand once, so that the trace controls start out enabled or disabled to match the
// check box.
bool KxEdit3DplaneDialog::OnInitDialog()
{
    if (m_object) {
        ShowBaseParameters(*m_object);
        ShowPlaneParameters();
    }
    // The modes arrive as one text with bars between them. DDX_CBIndex works with a list index, so
    // the entries must exist before an index is shown.
    if (auto* modes = GetDlgItemAs<kxw::ComboBox>(kTraceMode))
        for (const QString& mode : kxo3d::Text(kPlaneTraceModes).split(u'|'))
            modes->AddString(mode);
    KxO3Ddialog::OnInitDialog();
    FillShowModes(kPlaneShowModes);
    OnTraceSwitch();
    SetReady();
    return true;
}

void KxEdit3DplaneDialog::OnTraceSwitch()
{
    // Asks the control itself, because a click alone does not bring m_nTrace up to date; that
    // takes a data exchange.
    const bool on = IsDlgButtonChecked(kTrace) != 0;
    for (unsigned id : {unsigned(kTraceMode), unsigned(kTraceValue)})
        if (kxw::Wnd* ctrl = GetDlgItem(int(id))) ctrl->EnableWindow(on);
    UpdatePreview();
}

// Works from the member texts, so the controls must have been read before. OnOK calls it after
// ApplyBaseParameters, which lets HeightToTrack work on the plane with its new origin and normal.
void KxEdit3DplaneDialog::ApplyOwnParameters()
{
    auto* plane = dynamic_cast<KxO3Dplane*>(m_object.get());
    if (!plane) return;
    double values[9];
    for (int i = 0; i < 8; ++i)
        values[i] = Number(m_corners[i]);
    const double trace = Number(m_strTraceValue);
    // The plane keeps the trace as a v coordinate. In mode 0 an entry of 2.5 is stored as 2.5; in
    // the other mode 2.5 is a height and is converted first. A plane opened again therefore shows
    // V, even if a height was typed.
    values[8] = m_nTraceMode == 0 ? trace : plane->HeightToTrack(trace);
    plane->SetCorners(values, m_nTrace);
}

void KxEdit3DplaneDialog::TakeFromObject(const QString& size, int code)
{
    // Only a radius (code 3) can define a square. With another code the outline stays as it is and
    // the user goes on at the first corner.
    if (code != 3) {
        GotoCtrl(kFirstCorner, 0, 0, 0);
        return;
    }
    // The square of that half size about the origin, corner by corner (-s, -s), (s, -s), (s, s), (-s, s).
    const QString negative = u'-' + size;
    const QString corners[8] = {negative, negative, size, negative, size, size, negative, size};
    // Both the member and the control get the text, since UpdateData(true) in OnOK reads the
    // controls back over the members. A size of 5.00 gives -5.00, -5.00, 5.00, -5.00, 5.00, 5.00,
    // -5.00, 5.00.
    for (int i = 0; i < 8; ++i) {
        m_corners[i] = corners[i];
        PutText(kFirstCorner + i, m_corners[i]);
    }
    GotoCtrl(IDOK, 0, 0, 0);
}

void KxEdit3DplaneDialog::OnOK()
{
    // The order matters: the object is tested before it is dereferenced below, and the name is
    // checked after UpdateData has read the controls. A failed test leaves the dialog open and the
    // object untouched by the two apply steps.
    if (!MayEnd() || !m_object || !UpdateData(true) || !CheckName()) return;
    ApplyBaseParameters(*m_object);
    ApplyOwnParameters();
    // True for a new plane, false for one opened by its index.
    Store(m_nEditIndex < 0);
}
