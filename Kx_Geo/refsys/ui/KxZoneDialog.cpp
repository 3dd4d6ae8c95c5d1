/*
 * Lets the user set strip width and zone 0 meridian and previews three central meridians on each
 * edit. The constructor turns the meridian into text in the user's sign convention; DoDataExchange
 * moves that text and the width between fields and members. OnChange works on the raw field texts
 * and changes no member, while OnOK validates through UpdateData and only then converts the text
 * back into m_base.
 */
#include "refsys/ui/KxZoneDialog.h"

#include "api/KxDatum.h"
#include "controls/ui/KxHexEdit.h"
#include "framework/ui/KxNumberField.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

namespace kxzonedialog
{
// These limits serve both the spin buttons and the check in DoDataExchange, so the arrows cannot
// reach a width that OK refuses.
constexpr int kMinWidth = 1;
constexpr int kMaxWidth = 9;
constexpr int kMeridianDigits = 5;
} // namespace kxzonedialog

KXW_REGISTER_RESOURCES(KxZoneDialog)
{
    using D = KxZoneDialog;
    kxw::Dlg d(int(D::kTemplateId), u"Streifensystem definieren");
    d.font(u"Microsoft Sans Serif", 8).size(200, 110);
    d.label(-1, u"&Streifenbreite (°)").at(7, 9, 90, 8);
    d.edit(D::kWidth).at(100, 7, 30, 12);
    d.spin(D::kSpin).at(130, 7, 10, 12);
    d.label(-1, u"&Hauptmeridian der Zone 0").at(7, 25, 90, 8);
    d.edit(D::kBase).at(100, 23, 60, 12);
    d.label(-1, u"Zone 0:").at(7, 43, 60, 8);
    d.label(D::kZone0, QString()).at(100, 43, 90, 8);
    d.label(-1, u"Zone 1:").at(7, 55, 60, 8);
    d.label(D::kZone1, QString()).at(100, 55, 90, 8);
    d.label(-1, u"Zone 2:").at(7, 67, 60, 8);
    d.label(D::kZone2, QString()).at(100, 67, 90, 8);
    d.defButton(IDOK, u"OK").at(82, 88, 54, 14);
    d.button(IDCANCEL, u"Abbrechen").at(140, 88, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxZoneDialog, KxDialog)
    .onControl(kxm::EN_CHANGE, KxZoneDialog::kWidth, &KxZoneDialog::OnChange)
    .onControl(kxm::EN_CHANGE, KxZoneDialog::kBase, &KxZoneDialog::OnChange);

KxZoneDialog::KxZoneDialog(int stripWidth, double zoneBase, const QPoint& position, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_width(stripWidth), m_base(zoneBase),
      m_baseText(FormatDouble(KxDatum::ModifyWestTurn(zoneBase), 6, 0, 1)), m_position(position)
{}

KxZoneDialog::~KxZoneDialog() = default;

bool KxZoneDialog::OnInitDialog()
{
    // Both coordinates have to be positive; otherwise the framework places the window.
    if (m_position.x() > 0 && m_position.y() > 0) SetTopLeft(m_position.x(), m_position.y(), nullptr);
    KxDialog::OnInitDialog();
    if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(kSpin))) {
        // The range comes before the position, because an up-down control holds its position
        // within its current range.
        spin->SetRange(kxzonedialog::kMinWidth, kxzonedialog::kMaxWidth);
        spin->SetPos(m_width);
    }
    OnChange();
    return true;
}

void KxZoneDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kWidth, m_width);
    kxw::DDV_MinMaxInt(dx, m_width, kxzonedialog::kMinWidth, kxzonedialog::kMaxWidth);
    DDX_Number(dx, kBase, m_baseText, 1);
}

void KxZoneDialog::OnChange()
{
    const double width = GetDouble(GetDlgItemText(kWidth).trimmed(), 0, 0, 1, nullptr);
    const QString baseText = GetDlgItemText(kBase).trimmed();
    // The typed base is turned into the internal convention first, the strips are added there, and
    // each sum is turned back for display. With an internal base of 3 and a width of 6, the sums
    // are 3, 9 and 15.
    const double base = KxDatum::ModifyWestTurn(GetDouble(baseText, 0, 0, 1, nullptr));
    // No meridians from a base that holds letters; OK refuses it.
    const bool shown = KxNumberField::IsNumber(baseText, 1);
    const int ids[] = {kZone0, kZone1, kZone2};
    for (int zone = 0; zone < 3; ++zone)
        SetDlgItemText(ids[zone], shown ? KxHexEdit::FormatAngle(KxDatum::ModifyWestTurn(base + zone * width),
                                                                 kxzonedialog::kMeridianDigits, 0, 0)
                                        : QString());
}

void KxZoneDialog::OnOK()
{
    if (!UpdateData(true)) return;
    // UpdateData has already stored the width, but the meridian only as text. Until this line
    // runs, GetZoneBase returns the value given to the constructor.
    m_base = KxDatum::ModifyWestTurn(GetDouble(m_baseText.trimmed(), 0, 0, 1, nullptr));
    EndDialog(IDOK);
}
