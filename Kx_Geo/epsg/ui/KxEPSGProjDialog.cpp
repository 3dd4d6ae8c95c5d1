/*
 * Displays the type and parameters of one map projection, with a layout that depends on the
 * projection code. The template stacks alternative fields in the same place; ShowValues writes the
 * parameters that the code has, and ShowLabels then sets the texts and decides by a table which
 * controls are visible. ShowValues may therefore fill a field that stays hidden.
 */
#include "epsg/ui/KxEPSGProjDialog.h"

#include "api/KxDatum.h"
#include "controls/ui/KxDegEdit.h"
#include "epsg/ui/KxEPSGDetailLayout.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "refsys/KxDatumSheetTexts.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

namespace kxepsgprojdialog
{
using D = KxEPSGProjDialog;
// Both values lie below all string ids in the table, so one cell can hold either a visibility or a
// label.
constexpr int kHide = 0;
constexpr int kShow = 1;
constexpr unsigned kTypeNames = 23611;
// The position here is the index into m_angles, for attaching as well as for ShowAngle.
constexpr int kAngleIds[4] = {D::kLongitude, D::kLatitude, D::kSecondParallel, D::kOrigin};

/// Hidden, shown, or shown with that string as label, by projection code 0 to 9.
struct ProjRow
{
    int id;
    int byCode[10];
};
// Fields that share a place must not be shown for the same code: in row 2 the meridian scale
// belongs to codes 0 and 1, the latitude to 2 to 6, 8 and 9. In row 3, code 4 takes label 23618
// with the second parallel, code 3 label 23614 with the scale factor.
const ProjRow kRows[] = {
    {D::kRow1Label, {23612, 23612, 23612, 23612, 23612, 23612, 23612, kHide, 23612, 23615}},
    {D::kRow1Spare, {kHide, kHide, kHide, kHide, kHide, kHide, kHide, kHide, kHide, kHide}},
    {D::kLongitude, {kShow, kShow, kShow, kShow, kShow, kShow, kShow, kHide, kShow, kShow}},
    {D::kRow2Label, {23613, 23613, 23616, 23616, 23617, 23616, 23616, kHide, 23616, 23616}},
    {D::kMeridianScale, {kShow, kShow, kHide, kHide, kHide, kHide, kHide, kHide, kHide, kHide}},
    {D::kLatitude, {kHide, kHide, kShow, kShow, kShow, kShow, kShow, kHide, kShow, kShow}},
    {D::kRow3Label, {kHide, kHide, kHide, 23614, 23618, 23623, kHide, kHide, 23623, kHide}},
    {D::kSecondParallel, {kHide, kHide, kHide, kHide, kShow, kHide, kHide, kHide, kHide, kHide}},
    {D::kScaleFactor, {kHide, kHide, kHide, kShow, kHide, kShow, kHide, kHide, kShow, kHide}},
    {D::kEastingLabel, {23619, 23619, 23619, 23619, 23619, 23619, 23619, kHide, 23619, 23619}},
    {D::kFalseEasting, {kShow, kShow, kShow, kShow, kShow, kShow, kShow, kHide, kShow, kShow}},
    {D::kNorthingLabel, {23620, 23620, 23620, 23620, 23620, 23620, 23620, kHide, 23620, 23620}},
    {D::kFalseNorthing, {kShow, kShow, kShow, kShow, kShow, kShow, kShow, kHide, kShow, kShow}},
    {D::kOriginLabel, {kHide, 23616, kHide, kHide, 23616, kHide, kHide, kHide, kHide, kHide}},
    {D::kOrigin, {kHide, kShow, kHide, kHide, kShow, kHide, kHide, kHide, kHide, kHide}},
};

/// Codes outside 0 to 6, 8 and 9 count as the local code 7.
int Normalised(int code)
{
    // Keeps the index inside byCode: -1 and 12 both become 7, whose column hides every row.
    return code < 0 || code > 9 ? 7 : code;
}

void Row(kxw::Dlg& d, int y, int label, int field, int second)
{
    d.label(label, QString()).at(7, y + 2, 100, 8);
    d.edit(field, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(110, y, 100, 12);
    // A second id lands on the same rectangle; 0 means that the row has one field only.
    if (second) d.edit(second, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(110, y, 100, 12);
}
} // namespace kxepsgprojdialog

KXW_REGISTER_RESOURCES(KxEPSGProjDialog)
{
    using D = KxEPSGProjDialog;
    kxw::Dlg d(int(D::kTemplateId), u"Projektion");
    d.font(u"Microsoft Sans Serif", 8).size(240, 140);
    KxEPSGDetailLayout::Field(d, 7, u"&Projektionstyp", D::kType);
    kxepsgprojdialog::Row(d, 23, D::kRow1Label, D::kLongitude, D::kRow1Spare);
    kxepsgprojdialog::Row(d, 37, D::kRow2Label, D::kMeridianScale, D::kLatitude);
    kxepsgprojdialog::Row(d, 51, D::kRow3Label, D::kSecondParallel, D::kScaleFactor);
    kxepsgprojdialog::Row(d, 65, D::kEastingLabel, D::kFalseEasting, 0);
    kxepsgprojdialog::Row(d, 79, D::kNorthingLabel, D::kFalseNorthing, 0);
    kxepsgprojdialog::Row(d, 93, D::kOriginLabel, D::kOrigin, 0);
    d.defButton(IDOK, u"Zurück").at(182, 120, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// Reads six values from p, which is only a pointer here, and keeps copies, so the caller's array
// may go away.
KxEPSGProjDialog::KxEPSGProjDialog(int code, const double p[6], kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_code(code), m_p{p[0], p[1], p[2], p[3], p[4], p[5]}
{
    for (auto& angle : m_angles)
        angle = std::make_unique<KxDegEdit>();
}

// Defined here because unique_ptr needs the complete KxDegEdit to delete it, and the header only
// declares that class.
KxEPSGProjDialog::~KxEPSGProjDialog() = default;

void KxEPSGProjDialog::DoDataExchange(kxw::DataExchange& dx)
{
    for (int i = 0; i < 4; ++i)
        kxw::DDX_Control(dx, kxepsgprojdialog::kAngleIds[i], *m_angles[i]);
}

bool KxEPSGProjDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    for (auto& angle : m_angles)
        angle->ShowCombo();
    ShowValues();
    ShowLabels();
    if (kxw::Wnd* back = GetDlgItem(IDOK)) back->SetFocus();
    return false;
}

void KxEPSGProjDialog::ShowAngle(int id, double degrees)
{
    for (int i = 0; i < 4; ++i)
        if (kxepsgprojdialog::kAngleIds[i] == id) m_angles[i]->SetAngle(degrees, 1u, 9u);
}

void KxEPSGProjDialog::ShowValues()
{
    // Where a code uses them, p[1] is the longitude and p[3] and p[4] are the false easting and
    // northing, while p[0] is a scale for codes 0, 1, 3, 5 and 8 but the first standard parallel
    // for code 4.
    const double* p = m_p;
    const auto falseOrigin = [&] {
        SetTextOf(kFalseEasting, FormatDouble(p[3], 3));
        SetTextOf(kFalseNorthing, FormatDouble(p[4], 3));
    };
    switch (m_code) {
    case 0:
    case 1:
        SetTextOf(kMeridianScale, FormatDouble(p[0], 8));
        ShowAngle(kLongitude, KxDatum::ModifyWestTurn(p[1]));
        falseOrigin();
        ShowAngle(kOrigin, p[5]);
        return;
    case 3:
    case 5:
    case 8:
        SetTextOf(kScaleFactor, FormatDouble(p[0], 10));
        [[fallthrough]];
    case 2:
    case 6:
    case 9:
        ShowAngle(kLongitude, KxDatum::ModifyWestTurn(p[1]));
        ShowAngle(kLatitude, p[2]);
        falseOrigin();
        return;
    case 4:
        // With p[0] = 46, p[2] = 49 and p[5] = 0 the origin field shows 47.5.
        ShowAngle(kLatitude, p[0]);
        ShowAngle(kSecondParallel, p[2]);
        ShowAngle(kLongitude, KxDatum::ModifyWestTurn(p[1]));
        falseOrigin();
        // Without a latitude of false origin the mean of the two standard parallels stands for it.
        ShowAngle(kOrigin, p[5] < 1e-4 ? (p[0] + p[2]) / 2.0 : p[5]);
        return;
    default:
        falseOrigin();
    }
}

void KxEPSGProjDialog::ShowLabels()
{
    const int code = kxepsgprojdialog::Normalised(m_code);
    // The list reads "code;name|code;name"; a name keeps any further semicolons, because section
    // takes everything from the second part on.
    for (const QString& part : kxdatumsheet::Text(kxepsgprojdialog::kTypeNames).split(u'|'))
        if (part.section(u';', 0, 0).toInt() == code) SetTextOf(kType, part.section(u';', 1));
    for (const kxepsgprojdialog::ProjRow& row : kxepsgprojdialog::kRows) {
        kxw::Wnd* item = GetDlgItem(row.id);
        if (!item) continue;
        const int what = row.byCode[code];
        // Only string ids replace the text; edits have 0 or 1 in the table and keep what
        // ShowValues wrote.
        if (what != kxepsgprojdialog::kHide && what != kxepsgprojdialog::kShow)
            item->SetWindowText(kxdatumsheet::Text(unsigned(what)));
        item->ShowWindow(what == kxepsgprojdialog::kHide ? kxm::SW_HIDE : kxm::SW_SHOW);
    }
}
