// KxUniGeo1: the general values of a user geographic format.

#include "stdfile/ui/KxUniGeo1.h"

#include "framework/ui/KxCommandIcons.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxTextView.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxUniGeoFile.h"
#include "stdfile/ui/KxPageControls.h"
#include "stdfile/ui/KxUniCor1.h"
#include "stdfile/ui/KxUniGeoDialog.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <cmath>

using namespace kxw;
using namespace kxw::tpl;

namespace
{
// Edits the sheet's format directly: DoDataExchange ties most controls to fields of m_format,
// while the type and the separator pass through m_nRadio and the separator choice. OnSetActive
// brings the format to the screen, and OnKillActive reads it back, checks the factor and settles
// type, angle format and separator. Switching between free format and fixed columns reloads the
// default definition through the sheet, which also reaches the second page. m_bUpdating separates
// the page's own filling from the user's input.
constexpr unsigned kUniGeo1ViewTip = 5703, kUniGeo1EditTip = 5704, kUniGeo1ViewIcon = 5705, kUniGeo1EditIcon = 5706;
constexpr unsigned kUniGeo1FixedTexts = 7273, kUniGeo1SeparatorTexts = 7286, kUniGeo1ZeroFactor = 7285,
                   kUniGeo1XyzLabel = 7310, kUniGeo1HeightLabel = 7311;
// Factors closer to zero than this count as zero in OnKillActive.
constexpr double kUniGeo1SmallestFactor = 1e-12;

ComboBox* Geo1ComboOf(Wnd& page, int id)
{
    return dynamic_cast<ComboBox*>(page.GetDlgItem(id));
}
} // namespace

KXW_REGISTER_RESOURCES(KxUniGeo1)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, Dlg(7310, u"Allgemein")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(230, 100)
                            .label(-1, u"Beispieldatei")
                            .edit(7261, u"", Opt{ws::EsReadOnly, 0})
                            .button(7264, u"View")
                            .button(7259, u"Edit")
                            .radio(7311, u"&Geozentrisch (XYZ)", Group | TabStop)
                            .radio(7312, u"Geographisch (Länge, Breite, Höhe)")
                            .end()
                            .label(-1, u"Format")
                            .dropList(7266)
                            .label(-1, u"&Trennzeichen")
                            .dropList(7267)
                            .edit(7268)
                            .check(7269, u"&Jedes Trennzeichen beachten")
                            .label(7314, u"L,B in")
                            .dropList(7315)
                            .label(7313, u"XYZ gelesen")
                            .edit(7316)
                            .label(-1, u"--> Meter")
                            .label(-1, u"&Filter (z.B. *.XYZ)")
                            .edit(7262)
                            .label(-1, u"&Beschreibung")
                            .edit(7263)
                            .check(7276, u"&Führende Nullen aus Code entfernen"));
    // Both texts serve the one label 7313; ShowTypeControls swaps them with the type.
    r.AddString(module, kUniGeo1XyzLabel, QStringLiteral("XYZ gelesen"));
    r.AddString(module, kUniGeo1HeightLabel, QStringLiteral("&Höhe gelesen"));
}

KxUniGeo1::KxUniGeo1(KxUniGeoDialog* sheet) : KxUniGeneralPage(kTemplateId, sheet), m_pSheet(sheet) {}

KxUniGeo1::~KxUniGeo1() = default;

bool KxUniGeo1::OnInitDialog()
{
    // All three lists get their entries before the base OnInitDialog, since an index can only be
    // selected among entries that exist.
    if (ComboBox* fixed = Geo1ComboOf(*this, kFixedId))
        for (const QString& text : StringTable::Load(kUniGeo1FixedTexts).split(u'|'))
            fixed->AddString(text);
    // The bar is itself one of the separators on offer, so this list is divided by "!" and not by
    // "|".
    if (ComboBox* separators = Geo1ComboOf(*this, kSeparatorChoiceId))
        for (const QString& text : StringTable::Load(kUniGeo1SeparatorTexts).split(u'!'))
            separators->AddString(text);
    if (ComboBox* angles = Geo1ComboOf(*this, kAngleId))
        for (int index = 0; index < KxUniGeoFile::kAngleFormats; ++index)
            angles->AddString(KxUniGeoFile::GetAnglePicture(index, 0));
    // Filling the description counts as typing in OnDescriptionChange unless this flag is set, and
    // the filter would then no longer be carried into it.
    m_bUpdating = 1;
    const bool result = KxPropertyPage::OnInitDialog();
    m_bUpdating = 0;
    if (auto* edit = dynamic_cast<Edit*>(GetDlgItem(kDescriptionId))) edit->SetReadOnly(m_bReadOnlyDescription != 0);
    KxCommandIcons::PutOnButton(GetDlgItem(kViewId), kUniGeo1ViewIcon, StringTable::Load(kUniGeo1ViewTip));
    KxCommandIcons::PutOnButton(GetDlgItem(kEditId), kUniGeo1EditIcon, StringTable::Load(kUniGeo1EditTip));
    // Comes after the controls have their values, because ShowTypeControls asks the radio button
    // and not the format.
    ShowTypeControls();
    ShowSeparatorControls();
    return result;
}

void KxUniGeo1::DoDataExchange(DataExchange& dx)
{
    KxUniGeoFormat& format = m_pSheet->m_format;
    // A local copy: the path is for display, and whatever the exchange reads back into it is
    // dropped.
    QString path = m_pSheet->GetSamplePath();
    DDX_Text(dx, kPathId, path);
    // The buttons of the group are numbered from 0, so 7311 gives 0 (geocentric) and 7312 gives 1
    // (geographic).
    DDX_Radio(dx, kGeocentricId, m_nRadio);
    // From here most targets are fields of the sheet's own format. UpdateData(true) therefore
    // changes m_format at once, even when OnKillActive goes on to refuse the factor.
    DDX_CBIndex(dx, kFixedId, format.fixedColumns);
    DDX_CBIndex(dx, kSeparatorChoiceId, m_nSeparatorChoice);
    DDX_Text(dx, kOtherSeparatorId, m_strOtherSeparator);
    DDX_Check(dx, kEachSeparatorId, format.eachSeparator);
    DDX_CBIndex(dx, kAngleId, format.angleFormat);
    DDX_Text(dx, kFactorId, format.factor);
    DDX_Text(dx, kFilterId, format.filter);
    DDX_Text(dx, kDescriptionId, format.description);
    DDX_Check(dx, kLeadingZerosId, format.leadingZeros);
}

bool KxUniGeo1::OnSetActive()
{
    // The radio value is derived from the format anew at each activation, since LoadFormat can
    // replace the type without touching this page's member.
    m_nRadio = m_pSheet->m_format.type == KxUniGeoFormat::kGeocentric ? 0 : 1;
    m_bUpdating = 1;
    UpdateData(false);
    const bool result = KxPropertyPage::OnSetActive();
    m_bUpdating = 0;
    ShowTypeControls();
    ShowSeparatorControls();
    return result;
}

bool KxUniGeo1::OnKillActive()
{
    // A failed exchange keeps the page active, before anything is derived from its values.
    if (!UpdateData(true)) return false;
    KxUniGeoFormat& format = m_pSheet->m_format;
    format.type = m_nRadio == 0 ? KxUniGeoFormat::kGeocentric : KxUniGeoFormat::kGeographic;
    // Geocentric coordinates have no angles. A format 3 picked earlier under the geographic type
    // would otherwise stay behind its hidden list.
    if (format.type == KxUniGeoFormat::kGeocentric) format.angleFormat = 0;
    // The absolute value is tested, so -1 passes while 0 and 1e-13 are refused. The focus then
    // goes to the factor and the page stays active.
    if (std::fabs(GetDouble(format.factor)) < kUniGeo1SmallestFactor) {
        QueryBox(QStringLiteral("UserFmt"), 0, 1085, 0, kUniGeo1ZeroFactor);
        if (Wnd* edit = GetDlgItem(kFactorId)) edit->SetFocus();
        return false;
    }
    // OnSeparatorChange only records the choice; the separator string reaches the format here.
    // With fixed columns the string already in the format is left alone.
    if (!format.fixedColumns) format.separator = KxUniCor1::SeparatorOf(m_nSeparatorChoice, m_strOtherSeparator);
    return KxPropertyPage::OnKillActive();
}

void KxUniGeo1::ShowTypeControls()
{
    // The button's state is read, so the result also holds right after a click, whatever m_nRadio
    // contains.
    const bool geocentric = GetCheckOf(kGeocentricId) != 0;
    SetTextOf(kFactorLabelId, StringTable::Load(geocentric ? kUniGeo1XyzLabel : kUniGeo1HeightLabel));
    kxpages::ShowControl(*this, kAngleLabelId, !geocentric);
    kxpages::ShowControl(*this, kAngleId, !geocentric);
}

bool KxUniGeo1::FixedColumns() const
{
    // The format is asked and not the list, so a new choice must be stored there before
    // ShowSeparatorControls runs.
    return m_pSheet->m_format.fixedColumns != 0;
}

void KxUniGeo1::OnType()
{
    m_nRadio = GetCheckOf(kGeocentricId) ? 0 : 1;
    m_pSheet->m_format.type = m_nRadio == 0 ? KxUniGeoFormat::kGeocentric : KxUniGeoFormat::kGeographic;
    ShowTypeControls();
}

void KxUniGeo1::OnFixedChange()
{
    ComboBox* fixed = Geo1ComboOf(*this, kFixedId);
    if (!fixed) return;
    // Read before LoadFormat, which replaces the whole format including this field; the choice is
    // put back afterwards.
    const int choice = fixed->GetCurSel();
    // Starts the definition over from the default, because columns laid out for one kind of line
    // do not fit the other. This page's controls are not refilled here, and OnKillActive later
    // reads them back into the format.
    m_pSheet->LoadFormat(KxUniGeoFormat::DefaultDescriptor());
    m_pSheet->m_format.fixedColumns = choice;
    ShowSeparatorControls();
}

void KxUniGeo1::OnDescriptionChange()
{
    // Only the user's typing counts. Once set, the flag makes OnFilterChange leave the description
    // alone.
    if (!m_bUpdating) m_bDescriptionEdited = 1;
}

KXW_MAP(KxUniGeo1, KxUniGeneralPage)
    .onControl(kxm::BN_CLICKED, KxUniGeo1::kGeocentricId, &KxUniGeo1::OnType)
    .onControl(kxm::BN_CLICKED, KxUniGeo1::kGeographicId, &KxUniGeo1::OnType)
    .onControl(kxm::CBN_SELCHANGE, KxUniGeo1::kFixedId, &KxUniGeo1::OnFixedChange)
    .onControl(kxm::EN_CHANGE, KxUniGeo1::kDescriptionId, &KxUniGeo1::OnDescriptionChange);
