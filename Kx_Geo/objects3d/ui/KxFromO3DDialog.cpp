// KxFromO3DDialog: the values of a new 3D object taken from a stored one.

#include "objects3d/ui/KxFromO3DDialog.h"

#include "api/KxObjects3D.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "controls/ui/KxHexEdit.h"
#include "facade/KxObjects3DFacade.h"
#include "objects3d/KxO3DFromObject.h"
#include "objects3d/KxO3DTexts.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QPen>

namespace
{
// These are ids of texts. Some numbers also occur as control ids in the class: 24841 is the label
// text for a length here and the kChoice list there.
constexpr unsigned kFromRadiusLabel = 24840;
constexpr unsigned kFromLengthLabel = 24841;
constexpr unsigned kFromNegativeLength = 24842;
constexpr unsigned kFromNoObjects = 24843;
constexpr unsigned kFromCaption = 24844;
constexpr unsigned kFromWarning = 1085;

double FromNumber(const QString& text)
{
    return GetDouble(text, 0, 0, 1);
}
} // namespace

KXW_REGISTER_RESOURCES(KxFromO3DDialog)
{
    using D = KxFromO3DDialog;
    kxw::Dlg d(D::kTemplate, u"Erzeugen von Objekt");
    d.font(u"Microsoft Sans Serif", 8).size(220, 196).style(kxw::ws::DsSetFont);
    d.label(-1, u"&Objektwahl:").at(7, 9, 50, 8);
    d.dropList(D::kChoice).at(60, 7, 153, 100);
    const char16_t* const labels[5] = {u"Rechtswert", u"Hochwert", u"Höhe", u"Hz-Richtung", u"Zenitwinkel"};
    // The five edits have consecutive ids from kEast, in the order of m_texts: i = 3 is
    // "Hz-Richtung" with id 24845 at y = 25 + 42 = 67. DoDataExchange and ShowValues count on this
    // run.
    for (int i = 0; i < 5; ++i) {
        d.label(-1, labels[i]).at(7, 27 + 14 * i, 50, 8);
        d.edit(int(D::kEast) + i).at(60, 25 + 14 * i, 80, 12);
    }
    d.label(D::kOriginShiftLabel, u"Verschiebung").at(7, 99, 50, 8);
    d.edit(D::kOriginShift).at(60, 97, 80, 12);
    d.label(D::kEndShiftLabel, u"Verschiebung").at(7, 115, 50, 8);
    d.edit(D::kEndShift).at(60, 113, 80, 12);
    d.label(D::kEndEastLabel, u"Rechtswert").at(7, 129, 50, 8);
    d.edit(D::kEndEast).at(60, 127, 80, 12);
    d.label(D::kEndNorthLabel, u"Hochwert").at(7, 143, 50, 8);
    d.edit(D::kEndNorth).at(60, 141, 80, 12);
    d.label(D::kEndHeightLabel, u"Höhe").at(7, 157, 50, 8);
    d.edit(D::kEndHeight).at(60, 155, 80, 12);
    d.label(D::kSizeLabel, u"Länge:").at(7, 173, 50, 8);
    d.edit(D::kSize).at(60, 171, 80, 12);
    d.defButton(IDOK, u"OK").at(163, 155, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(163, 171, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// Only the choice and the two shifts cause a recalculation. The other edits can be overtyped, and
// OnOK reads them as they stand.
KXW_MAP(KxFromO3DDialog, KxTaskDialog)
    .onControl(kxm::CBN_SELENDOK, KxFromO3DDialog::kChoice, &KxFromO3DDialog::OnChoice)
    .onControl(kxm::EN_CHANGE, KxFromO3DDialog::kOriginShift, &KxFromO3DDialog::OnShiftChanged)
    .onControl(kxm::EN_CHANGE, KxFromO3DDialog::kEndShift, &KxFromO3DDialog::OnShiftChanged);

// The target, the facade and the precision are needed by OnInitDialog to fill the list and format
// the values, so they are set before Create makes the window.
KxFromO3DDialog::KxFromO3DDialog(kxw::Wnd* view, kxw::Wnd* owner, KxCoorBase* base, int target, unsigned helpId,
                                 KxFeedback& feedback)
    : KxTaskDialog(kTemplate, view), m_nTarget(target), m_feedback(feedback)
{
    m_pBase = base;
    SetOwnerWnd(owner);
    m_pObjects = KxO3Ddialog::GetObjects3D(GetProject());
    if (m_pObjects) m_precision = m_pObjects->GetPrecision();
    SetHelpID(helpId);
    Create(kTemplate, view);
    m_nWanted = kWantPoint;
}

KxFromO3DDialog::~KxFromO3DDialog() = default;

// The result tells the owner whether the user confirmed; on 0 its array is left as it was.
int KxFromO3DDialog::GetBaseTexts(QString texts[5]) const
{
    if (!m_bConfirmed) return 0;
    for (int i = 0; i < 5; ++i)
        texts[i] = m_texts[i];
    return 1;
}

// Does not look at the confirmation, so a caller has to go by GetBaseTexts for that. With code 0
// the source offers no size.
int KxFromO3DDialog::GetSizeText(QString& text) const
{
    text = m_strSize;
    return m_nSizeCode;
}

void KxFromO3DDialog::DoDataExchange(kxw::DataExchange& dx)
{
    for (int i = 0; i < 5; ++i)
        kxw::DDX_Text(dx, int(kEast) + i, m_texts[i]);
    kxw::DDX_CBIndex(dx, kChoice, m_nChoice);
    kxw::DDX_Text(dx, kSize, m_strSize);
    kxw::DDX_Text(dx, kEndEast, m_strEnd[0]);
    kxw::DDX_Text(dx, kEndNorth, m_strEnd[1]);
    kxw::DDX_Text(dx, kEndHeight, m_strEnd[2]);
    kxw::DDX_Text(dx, kOriginShift, m_strOriginShift);
    kxw::DDX_Text(dx, kEndShift, m_strEndShift);
}

// The quantity picks the number of decimals: here 0 is used for east and north, 1 for heights, 2
// for lengths and radii, 3 for angles.
QString KxFromO3DDialog::Format(double value, int quantity) const
{
    return FormatDouble(value, m_precision.decimals[quantity]);
}

// The flag is up while the text is set, so that OnShiftChanged ignores a change notice raised by
// the program's own writing.
void KxFromO3DDialog::PutText(unsigned id, const QString& text)
{
    m_bWriting = 1;
    SetDlgItemText(int(id), text);
    m_bWriting = 0;
}

// Objects the target kind cannot be made from are left out, so the position in the list is not the
// object's index. If only objects 0 and 2 qualify, the items are 0 and 1 and carry 0 and 2 as item
// data, which TakeSource and CatchCoords use to find the object.
void KxFromO3DDialog::FillChoice()
{
    auto* choice = GetDlgItemAs<kxw::ComboBox>(kChoice);
    if (!choice || !m_pObjects) return;
    for (std::int64_t i = 0; i < m_pObjects->GetCount(); ++i) {
        const int kind = m_pObjects->GetType(i);
        if (!kxo3dfromobject::Of(m_nTarget, kind).offered) continue;
        const int item = choice->AddString(KxObjects3D::GetTypeText(kind) + u'/' + m_pObjects->GetName(i));
        choice->SetItemData(item, i);
    }
}

// Until TakeSource(0) has run there is no source, and ShowShifts returns at once if a shift edit
// reports a change during the set-up.
bool KxFromO3DDialog::OnInitDialog()
{
    KxTaskDialog::OnInitDialog();
    FillChoice();
    auto* choice = GetDlgItemAs<kxw::ComboBox>(kChoice);
    const QString kind = KxObjects3D::GetTypeText(m_nTarget);
    if (!choice || choice->GetCount() == 0) {
        m_feedback.Ask(KxO3Ddialog::Module(), kTemplate, kFromWarning, 1, kFromNoObjects, kind, kind);
        // Posted, not sent, so that the cancel is handled after the window has finished its
        // initialisation.
        PostMessage(kxm::WM_COMMAND, kxw::MakeWParam(IDCANCEL, kxm::BN_CLICKED), 0);
        return true;
    }
    SetWindowText(kxw::Format(kxo3d::Text(kFromCaption), kind));
    choice->SetCurSel(0);
    TakeSource(0);
    return true;
}

// The one way to a new source, used by the list, by a click in the view and at the start. An item
// out of range, such as the -1 of an empty selection, keeps the present source.
void KxFromO3DDialog::TakeSource(int item)
{
    auto* choice = GetDlgItemAs<kxw::ComboBox>(kChoice);
    if (!choice || !m_pObjects || item < 0 || item >= choice->GetCount()) return;
    m_nChoice = item;
    // The copy is owned here and serves the values, the shifts and Draw until another item is
    // taken.
    m_source = m_pObjects->CopyObject3D(choice->GetItemData(item));
    ShowValues();
    NotifyChanged(0, nullptr);
}

// Texts of the former source are cleared first, as the new one may have no size or end. The shifts
// are not cleared: they stay as typed and are applied to the new source by ShowShifts.
void KxFromO3DDialog::ShowValues()
{
    if (!m_source) return;
    const kxo3dfromobject::Offer offer = kxo3dfromobject::Of(m_nTarget, m_source->GetType());
    m_nSizeCode = offer.sizeCode;
    m_strSize.clear();
    for (QString& text : m_strEnd)
        text.clear();
    for (unsigned id = kEast; id <= kZenith; ++id)
        if (kxw::Wnd* ctrl = GetDlgItem(int(id))) ctrl->EnableWindow(offer.offered);
    for (unsigned id : {unsigned(kOriginShiftLabel), unsigned(kOriginShift)})
        if (kxw::Wnd* ctrl = GetDlgItem(int(id))) ctrl->EnableWindow(offer.originShift);
    // The run from 24852 to 24859 holds labels and edits alike, so one loop switches the end shift
    // and the three end coordinates together.
    for (unsigned id = kEndShiftLabel; id <= kEndHeight; ++id)
        if (kxw::Wnd* ctrl = GetDlgItem(int(id))) ctrl->EnableWindow(offer.endShift);
    for (unsigned id : {unsigned(kSizeLabel), unsigned(kSize)})
        if (kxw::Wnd* ctrl = GetDlgItem(int(id))) ctrl->EnableWindow(offer.sizeCode != 0);
    if (offer.sizeCode != 0)
        SetDlgItemText(kSizeLabel, kxo3d::Text(offer.sizeCode == 2 ? kFromLengthLabel : kFromRadiusLabel));
    double p[5];
    m_source->GetBaseParameters(p);
    // Of the base parameters only the two angles are used here; the origin in p[0] to p[2] is left
    // to ShowShifts, which computes it with the shift included.
    m_texts[3] = KxHexEdit::GonToUser(p[3], m_precision.decimals[3], 0);
    m_texts[4] = KxHexEdit::GonToUser(p[4], m_precision.decimals[3], 0);
    // 1e100 marks "no size". It must not reach the display or the sums in ShowShifts, so both test
    // for it.
    m_dSize = offer.sizeCode ? kxo3dfromobject::Size(*m_source, offer.sizeCode) : 1e100;
    if (m_dSize != 1e100) m_strSize = Format(m_dSize, 2);
    PutText(kBearing, m_texts[3]);
    PutText(kZenith, m_texts[4]);
    PutText(kSize, m_strSize);
    // Label and edit ids alternate, hence the step of 2: 24855, 24857, 24859.
    for (int i = 0; i < 3; ++i)
        PutText(kEndEast + 2 * i, m_strEnd[i]);
    ShowShifts();
}

// Starts from the unshifted m_dSize each time, so repeated changes do not add up. It replaces the
// origin and, for a length, the size and end, including anything typed there by hand.
void KxFromO3DDialog::ShowShifts()
{
    if (!m_source) return;
    m_strOriginShift = GetDlgItemText(int(kOriginShift));
    m_strEndShift = GetDlgItemText(int(kEndShift));
    const double s1 = FromNumber(m_strOriginShift);
    const double s2 = FromNumber(m_strEndShift);
    double x = 0.0, y = 0.0, z = 0.0;
    // The shift is a distance along the source's local z axis; with 0 the new origin is the
    // source's own.
    m_source->LocalToGlobal(0.0, 0.0, s1, &x, &y, &z);
    m_texts[0] = Format(x, 0);
    m_texts[1] = Format(y, 0);
    m_texts[2] = Format(z, 1);
    for (int i = 0; i < 3; ++i)
        PutText(kEast + i, m_texts[i]);
    // A radius does not change with a shift along the axis, so only code 2 goes on.
    if (m_nSizeCode != 2 || m_dSize == 1e100) return;
    // The length runs from the shifted origin to the end, which the end shift moves beyond the source's end.
    m_strSize = Format(m_dSize - s1 + s2, 2);
    PutText(kSize, m_strSize);
    if (!kxo3dfromobject::Of(m_nTarget, m_source->GetType()).endShift) return;
    m_source->LocalToGlobal(0.0, 0.0, m_dSize + s2, &x, &y, &z);
    m_strEnd[0] = Format(x, 0);
    m_strEnd[1] = Format(y, 0);
    m_strEnd[2] = Format(z, 1);
    for (int i = 0; i < 3; ++i)
        PutText(kEndEast + 2 * i, m_strEnd[i]);
}

void KxFromO3DDialog::OnChoice()
{
    auto* choice = GetDlgItemAs<kxw::ComboBox>(kChoice);
    if (!choice) return;
    TakeSource(choice->GetCurSel());
    OnFocus();
}

void KxFromO3DDialog::OnShiftChanged()
{
    if (!m_bWriting) ShowShifts();
}

// Returns 0 for flags other than 1. For 1 the result is 1 even if no object is near, and the
// choice then stays as it is.
int KxFromO3DDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != 1) return 0;
    auto* choice = GetDlgItemAs<kxw::ComboBox>(kChoice);
    if (!choice || !m_pObjects) return 1;
    double best = 1e20;
    int found = -1;
    for (int item = 0; item < choice->GetCount(); ++item) {
        const KxObject3D* object = m_pObjects->GetObject3D(choice->GetItemData(item));
        const double distance = object->GetNearestPos(x, y, nullptr, nullptr);
        // Only listed objects compete. The tolerance itself still counts as a hit, and of equal
        // distances the first item wins: with a tolerance of 0.5, distances of 0.4, 0.2 and 0.2
        // give item 1.
        if (distance <= tolerance && distance < best) {
            best = distance;
            found = item;
        }
    }
    if (found >= 0) {
        choice->SetCurSel(found);
        TakeSource(found);
    }
    return 1;
}

// UpdateData comes first, so the check and the owner see the texts as last typed.
void KxFromO3DDialog::OnOK()
{
    if (!UpdateData(true)) return;
    // Concerns lengths only. A source of length 10 with an origin shift of 15 and no end shift
    // gives -5 and is refused; the dialog stays open for a correction. Zero passes.
    if (m_nSizeCode == 2 && FromNumber(m_strSize) < 0.0) {
        m_feedback.Ask(KxO3Ddialog::Module(), 0, kFromWarning, 1, kFromNegativeLength);
        return;
    }
    // Has to be set before EndTask, as GetBaseTexts hands out nothing without it.
    m_bConfirmed = 1;
    EndTask();
    PostNcDestroy();
}

// Draws the chosen source, not the object to be made, so the shifts do not show in the picture.
void KxFromO3DDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                           double size)
{
    if (!dc || !m_source) return;
    const KxO3DView view{pixelX, orgX, pixelY, orgY, m_pObjects ? m_pObjects->GetServices().GetLayers() : nullptr};
    // The former pen is kept and put back, so that later drawing on the same device context is not
    // changed.
    const QPen previous = dc->SelectPen(QPen(kxw::ColorFromRef(colour)));
    m_source->Draw(*dc, view, colour, nullptr, size, -1);
    dc->SelectPen(previous);
}
