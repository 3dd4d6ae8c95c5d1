/*
 * Asks for one amount by which the stations or the heights of a gradient are to be shifted, using
 * a tangent point as reference. The kind, fixed at construction, selects both the texts and the
 * value read at the point. Shift and new value are kept coupled through m_current, and
 * m_nInitialised mutes the change handlers while the dialog writes its own fields. The axis is
 * only read here; the caller takes the amount from GetShift and applies it.
 */
#include "axistasks/ui/KxStatShiftDialog.h"

#include "axis/KxAxis.h"
#include "axistasks/KxGradientTable.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

namespace kxstatshiftdialog
{
/// The texts of the two kinds: caption, point label, shift label, new value label, note.
struct Texts
{
    const char* caption;
    const char* point;
    const char* shift;
    const char* newValue;
    const char* note;
};

// m_kind is the index into this table, so the station texts must stay first and the height texts
// second. SetTexts decodes them as UTF-8, which the umlauts depend on.
constexpr Texts kTexts[2] = {
    {"Stationsverschiebung", "Station im TS-Punkt", "Stations&verschiebung", "&Neue Station im TS-Punkt",
     "Alle Stationen der Achsgradiente werden um den gleichen Betrag verschoben."},
    {"Höhenverschiebung", "Höhe im TS-Punkt", "Höhen&verschiebung", "&Neue Höhe im TS-Punkt",
     "Alle Höhen der Achsgradiente werden um den gleichen Betrag verschoben."},
};

constexpr int kDecimals = 4;
} // namespace kxstatshiftdialog

KXW_REGISTER_RESOURCES(KxStatShiftDialog)
{
    using D = KxStatShiftDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The template carries the station texts; SetTexts replaces them in OnInitDialog for either
    // kind.
    kxw::Dlg d(D::kTemplateId, u"Stationsverschiebung");
    d.font(u"Microsoft Sans Serif", 8).size(200, 96);
    d.label(D::kPointLabel, u"Station im TS-Punkt").at(7, 9, 80, 8);
    d.edit(D::kPoint).at(90, 7, 24, 12).spin(D::kSpin, kxw::tpl::Style(kxw::ws::UdsSetBuddyInt)).at(114, 7, 10, 12);
    d.edit(D::kCurrent, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(126, 7, 66, 12);
    d.label(D::kShiftLabel, u"Stations&verschiebung").at(7, 27, 110, 8);
    d.edit(D::kShift).at(126, 25, 66, 12);
    d.label(D::kNewValueLabel, u"&Neue Station im TS-Punkt").at(7, 43, 110, 8);
    d.edit(D::kNewValue).at(126, 41, 66, 12);
    d.label(D::kNote, u"Alle Stationen der Achsgradiente werden um den gleichen Betrag verschoben.").at(7, 58, 186, 16);
    d.defButton(IDOK, u"OK").at(86, 78, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(142, 78, 50, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxStatShiftDialog, KxDialog)
    .onControl(kxm::EN_CHANGE, KxStatShiftDialog::kShift, &KxStatShiftDialog::OnShiftChanged)
    .onControl(kxm::EN_CHANGE, KxStatShiftDialog::kPoint, &KxStatShiftDialog::OnPointChanged)
    .onControl(kxm::EN_CHANGE, KxStatShiftDialog::kNewValue, &KxStatShiftDialog::OnNewValueChanged);

// A kind other than kHeights is treated as kStations, which keeps m_kind valid as an index into
// kTexts.
KxStatShiftDialog::KxStatShiftDialog(const KxAxis& axis, QPoint screenPosition, int kind, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_kind(kind == kHeights ? kHeights : kStations), m_position(screenPosition),
      m_axis(axis)
{}

double KxStatShiftDialog::GetShift() const
{
    // Parses the text that OnOK fetched from the edit. There is no special value for an
    // unconfirmed dialog, so the caller has to go by the dialog's result.
    return GetDouble(m_shiftText, 0, 0, 1);
}

void KxStatShiftDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kShift, m_shiftText);
}

bool KxStatShiftDialog::OnInitDialog()
{
    m_point = 1;
    m_shiftText = QStringLiteral("0.0000");
    SetTopLeft(m_position.x(), m_position.y(), nullptr);
    // The handlers stay off until the end of this method, because filling the fields raises change
    // messages too. SelectPoint restores the 0 it finds, so only the last assignment turns them
    // on.
    m_nInitialised = 0;
    KxDialog::OnInitDialog();
    SetTexts();
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kSpin))
        spin->SetRange(1, static_cast<int>(m_axis.GetVtElementCount() + 1));
    SelectPoint(1);
    m_nInitialised = 1;
    return true;
}

void KxStatShiftDialog::SetTexts()
{
    const kxstatshiftdialog::Texts& texts = kxstatshiftdialog::kTexts[m_kind];
    SetWindowText(QString::fromUtf8(texts.caption));
    SetTextOf(kPointLabel, QString::fromUtf8(texts.point));
    SetTextOf(kShiftLabel, QString::fromUtf8(texts.shift));
    SetTextOf(kNewValueLabel, QString::fromUtf8(texts.newValue));
    SetTextOf(kNote, QString::fromUtf8(texts.note));
}

void KxStatShiftDialog::WriteQuietly(int id, double value)
{
    // Saving and restoring the flag lets this run inside a section that is already muted without
    // ending it early.
    const int initialised = m_nInitialised;
    m_nInitialised = 0;
    SetTextOf(id, FormatDouble(value, kxstatshiftdialog::kDecimals));
    m_nInitialised = initialised;
}

void KxStatShiftDialog::SelectPoint(std::int64_t n)
{
    double value = 0.0;
    // The value goes into a local first, so a number without a tangent point leaves the shown
    // point and m_current as they were.
    if (!KxGradientTable::TangentPointValue(m_axis, n, m_kind, &value)) return;
    m_point = n;
    const int initialised = m_nInitialised;
    m_nInitialised = 0;
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kSpin)) spin->SetPos(static_cast<int>(n));
    // The edit is rewritten only if it shows another number, which leaves the user's own typing
    // alone.
    if (GetTextOf(kPoint).trimmed() != QString::number(n)) SetTextOf(kPoint, QString::number(n));
    m_nInitialised = initialised;
    m_current = value;
    WriteQuietly(kCurrent, m_current);
    // The entered shift survives a change of point; only the new value is worked out again.
    WriteQuietly(kNewValue, m_current + GetDoubleOf(kShift));
}

void KxStatShiftDialog::OnShiftChanged()
{
    if (!m_nInitialised) return;
    WriteQuietly(kNewValue, m_current + GetDoubleOf(kShift));
}

void KxStatShiftDialog::OnNewValueChanged()
{
    if (!m_nInitialised) return;
    // For heights, a current value of 312.40 and a new one of 312.15 give the shift -0.2500. The
    // quiet write keeps OnShiftChanged from rewriting the field being typed in.
    WriteQuietly(kShift, GetDoubleOf(kNewValue) - m_current);
}

void KxStatShiftDialog::OnPointChanged()
{
    if (!m_nInitialised) return;
    SelectPoint(GetIntOf(kPoint));
}

void KxStatShiftDialog::OnOK()
{
    // The shift text reaches m_shiftText here, before the base class handles OK; if the exchange
    // fails, the dialog stays open.
    if (!UpdateData(true)) return;
    KxDialog::OnOK();
}
