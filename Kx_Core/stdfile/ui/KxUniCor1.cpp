// KxUniCor1: the general values of a user column format.

#include "stdfile/ui/KxUniCor1.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxCommandIcons.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxTextView.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxStdType.h"
#include "stdfile/ui/KxPageControls.h"
#include "stdfile/ui/KxUniCorDialog.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <cmath>

using namespace kxw;
using namespace kxw::tpl;

namespace
{
// Edits the general values of a column format that belongs to the sheet: the data exchange binds
// most controls straight to m_pSheet->m_format. Choosing a template, changing the layout or typing
// a template's description ends in ApplyTemplate, which has the sheet load a descriptor and then
// rewrites the controls through Refresh. OnKillActive guards the way out: it reads the controls,
// refuses a zero factor and then derives the separator. While the code itself writes to the
// controls, m_bUpdating is set so that the description handler does not take this for typing.
constexpr unsigned kUniCor1ViewTip = 5703, kUniCor1EditTip = 5704, kUniCor1ViewIcon = 5705, kUniCor1EditIcon = 5706;
// 7273 is also the id of an addend edit. Strings and controls are numbered separately, so the two
// do not collide.
constexpr unsigned kUniCor1FixedTexts = 7273, kUniCor1SeparatorTexts = 7286, kUniCor1ZeroFactor = 7285;
// Compared with the absolute value of a factor: -1 passes, 0 and 1e-13 are refused.
constexpr double kUniCor1SmallestFactor = 1e-12;

// Null when the control is missing or is no combo box, so callers test the result.
ComboBox* ComboOf(Wnd& page, int id)
{
    return dynamic_cast<ComboBox*>(page.GetDlgItem(id));
}
} // namespace

KXW_REGISTER_RESOURCES(KxUniCor1)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, Dlg(7260, u"Allgemein")
                            .font(u"Microsoft Sans Serif", 8)
                            .label(-1, u"Beispieldatei")
                            .edit(7261, u"", Opt{ws::EsReadOnly, 0})
                            .button(7264, u"View")
                            .button(7259, u"Edit")
                            .label(-1, u"&Vorlage")
                            .dropList(7265)
                            .label(-1, u"Format")
                            .dropList(7266)
                            .label(-1, u"&Trennzeichen")
                            .dropList(7267)
                            .edit(7268)
                            .check(7269, u"&Jedes Trennzeichen beachten")
                            .label(-1, u"&Rechts")
                            .edit(7270)
                            .edit(7273)
                            .label(-1, u"&Hoch")
                            .edit(7271)
                            .edit(7274)
                            .label(-1, u"&Höhe")
                            .edit(7272)
                            .edit(7275)
                            .label(-1, u"--> Meter")
                            .label(-1, u"&Filter (z.B. *.KOR)")
                            .edit(7262)
                            .label(-1, u"&Beschreibung")
                            .edit(7263)
                            .check(7276, u"&Führende Nullen aus Code entfernen")
                            .check(7293, u"Format &auch zum Schreiben (von Punkten) verwenden"));
    // The row number is stored as format.fixedColumns and tested for nonzero, so the free format
    // has to stay first.
    r.AddString(module, kUniCor1FixedTexts, QStringLiteral("Freies Format mit Trennzeichen|Spaltengebunden (von-bis)"));
    // Parted by "!" where the layout names use "|"; OnInitDialog splits at the same sign. The row
    // number goes to SeparatorOf, so the order must be kept.
    r.AddString(module, kUniCor1SeparatorTexts,
                QStringLiteral("Andere!Komma!Semikolon!Tabulator!Leerzeichen!Senkrechtstrich"));
    r.AddString(module, kUniCor1ZeroFactor,
                QStringLiteral("Der Umrechnungsfaktor muss größer oder kleiner Null sein."));
}

// The sheet is kept under its own type too, because the format and the sample path are reached
// through it. The page does not delete it and uses it without a null test.
KxUniCor1::KxUniCor1(KxUniCorDialog* sheet) : KxUniGeneralPage(kTemplateId, sheet), m_pSheet(sheet) {}

KxUniCor1::~KxUniCor1() = default;

bool KxUniCor1::OnInitDialog()
{
    // The lists are filled ahead of the base class call, since an exchange by index needs the rows
    // to be there.
    if (ComboBox* fixed = ComboOf(*this, kFixedId))
        for (const QString& text : StringTable::Load(kUniCor1FixedTexts).split(u'|'))
            fixed->AddString(text);
    if (ComboBox* separators = ComboOf(*this, kSeparatorChoiceId))
        for (const QString& text : StringTable::Load(kUniCor1SeparatorTexts).split(u'!'))
            separators->AddString(text);
    FillTemplates();
    // Writing the description edit raises EN_CHANGE. Without the flag OnDescriptionChange could
    // load a template over the format the sheet already holds.
    m_bUpdating = 1;
    const bool result = KxPropertyPage::OnInitDialog();
    m_bUpdating = 0;
    if (Wnd* description = GetDlgItem(kDescriptionId))
        if (auto* edit = dynamic_cast<Edit*>(description)) edit->SetReadOnly(m_bReadOnlyDescription != 0);
    // Only the selection is moved to the row with the format's description. ApplyTemplate is not
    // called, so the format in the sheet stays as loaded; without a match m_nTemplate keeps its
    // value.
    if (m_bReadOnlyDescription)
        if (ComboBox* templates = ComboOf(*this, kTemplateListId)) {
            const int match = templates->FindStringExact(-1, m_pSheet->m_format.description);
            if (match >= 0) templates->SetCurSel(m_nTemplate = match);
        }
    KxCommandIcons::PutOnButton(GetDlgItem(kViewId), kUniCor1ViewIcon, StringTable::Load(kUniCor1ViewTip));
    KxCommandIcons::PutOnButton(GetDlgItem(kEditId), kUniCor1EditIcon, StringTable::Load(kUniCor1EditTip));
    ShowSeparatorControls();
    return result;
}

void KxUniCor1::FillTemplates()
{
    ComboBox* templates = ComboOf(*this, kTemplateListId);
    KxStdType* registry = KxCoreServices::Get().GetStdType();
    if (!templates || !registry) return;
    // The user formats and, last, the registry's new-format entry.
    const int users = registry->GetUserCount();
    // The bound is inclusive for the extra entry: two user formats give rows 0 to 2. The row is
    // the offset from kFirstUser, and ApplyTemplate uses the same sum to find the descriptor of a
    // row.
    for (int index = 0; index <= users; ++index)
        templates->AddString(
            StrPart(registry->GetUserFormat(KxStdType::kFirstUser + unsigned(index)), 0, KxUniCorFormat::kField));
    // A template set before the page opens is kept; -1 becomes the last row, 2 in a list of three.
    if (m_nTemplate < 0) m_nTemplate = templates->GetCount() - 1;
}

void KxUniCor1::DoDataExchange(DataExchange& dx)
{
    KxUniCorFormat& format = m_pSheet->m_format;
    // The path passes through a local copy, so whatever the exchange reads back from the read-only
    // edit is dropped.
    QString path = m_pSheet->GetSamplePath();
    DDX_Text(dx, kPathId, path);
    DDX_CBIndex(dx, kTemplateListId, m_nTemplate);
    DDX_CBIndex(dx, kFixedId, format.fixedColumns);
    DDX_CBIndex(dx, kSeparatorChoiceId, m_nSeparatorChoice);
    DDX_Text(dx, kOtherSeparatorId, m_strOtherSeparator);
    DDX_Check(dx, kEachSeparatorId, format.eachSeparator);
    const int factorIds[] = {kFactorXId, kFactorYId, kFactorZId};
    const int addendIds[] = {kAddendXId, kAddendYId, kAddendZId};
    // Index 0 to 2 stands for X, Y and Z here and in OnKillActive, so both id arrays must keep the
    // same order.
    for (size_t i = 0; i < 3; ++i) {
        DDX_Text(dx, factorIds[i], format.factor[i]);
        DDX_Text(dx, addendIds[i], format.addend[i]);
    }
    DDX_Text(dx, kFilterId, format.filter);
    DDX_Text(dx, kDescriptionId, format.description);
    DDX_Check(dx, kLeadingZerosId, format.leadingZeros);
    DDX_Check(dx, kForWritingId, m_nForWriting);
}

bool KxUniCor1::OnSetActive()
{
    m_bUpdating = 1;
    const bool result = KxPropertyPage::OnSetActive();
    m_bUpdating = 0;
    // The layout and separator may have changed since the page was last active, so their controls
    // are set up again after the exchange.
    ShowSeparatorControls();
    return result;
}

bool KxUniCor1::OnKillActive()
{
    // The checks below look at the sheet's format, so the controls have to be read into it first.
    // If that fails, the page stays active.
    if (!UpdateData(true)) return false;
    KxUniCorFormat& format = m_pSheet->m_format;
    const int factorIds[] = {kFactorXId, kFactorYId, kFactorZId};
    // The first factor too near zero stops the change of page and gets the focus. The values read
    // are already in the format by then; only leaving is refused.
    for (size_t i = 0; i < 3; ++i)
        if (std::fabs(GetDouble(format.factor[i])) < kUniCor1SmallestFactor) {
            QueryBox(QStringLiteral("UserFmt"), 0, 1085, 0, kUniCor1ZeroFactor);
            if (Wnd* edit = GetDlgItem(factorIds[i])) edit->SetFocus();
            return false;
        }
    // No control is bound to the separator itself: it comes from the chosen row and the text for
    // another one. With fixed columns the stored separator is left alone.
    if (!format.fixedColumns) format.separator = SeparatorOf(m_nSeparatorChoice, m_strOtherSeparator);
    return KxPropertyPage::OnKillActive();
}

void KxUniCor1::Refresh()
{
    // The sheet's format can be changed before this page has a window; there are no controls to
    // write then, and OnInitDialog shows the values later.
    if (!IsWindow()) return;
    m_bUpdating = 1;
    UpdateData(false);
    m_bUpdating = 0;
    ShowSeparatorControls();
}

bool KxUniCor1::FixedColumns() const
{
    return m_pSheet->m_format.fixedColumns != 0;
}

void KxUniCor1::ApplyTemplate(int index)
{
    KxStdType* registry = KxCoreServices::Get().GetStdType();
    const QString descriptor = registry ? registry->GetUserFormat(KxStdType::kFirstUser + unsigned(index))
                                        : KxUniCorFormat::DefaultDescriptor();
    // Without a registry, or when the registry has an empty text for the row, the default
    // descriptor is loaded instead.
    m_pSheet->LoadFormat(descriptor.isEmpty() ? KxUniCorFormat::DefaultDescriptor() : descriptor);
    // Set before Refresh, whose exchange would otherwise select the old row again.
    m_nTemplate = index;
    Refresh();
}

void KxUniCor1::OnTemplateChange()
{
    if (ComboBox* templates = ComboOf(*this, kTemplateListId)) ApplyTemplate(templates->GetCurSel());
}

void KxUniCor1::OnFixedChange()
{
    ComboBox* fixed = ComboOf(*this, kFixedId);
    ComboBox* templates = ComboOf(*this, kTemplateListId);
    if (!fixed || !templates) return;
    // Choice, filter and description are read from the controls first, because ApplyTemplate
    // rewrites them. Everything else the user set, such as columns and factors, is replaced by the
    // new-format entry in the last row.
    const int choice = fixed->GetCurSel();
    const QString filter = GetTextOf(kFilterId);
    const QString description = GetTextOf(kDescriptionId);
    ApplyTemplate(templates->GetCount() - 1);
    KxUniCorFormat& format = m_pSheet->m_format;
    format.filter = filter;
    format.description = description;
    format.fixedColumns = choice;
    // The second refresh shows the values put back. As it runs with m_bUpdating set, a description
    // equal to a template's does not load that template.
    Refresh();
}

void KxUniCor1::OnDescriptionChange()
{
    if (m_bUpdating) return;
    m_bDescriptionEdited = 1;
    ComboBox* templates = ComboOf(*this, kTemplateListId);
    if (!templates) return;
    const QString description = GetTextOf(kDescriptionId);
    // The whole text must match, and the first of several equal rows wins. On the way to "ABC" a
    // template "AB" is loaded as soon as "AB" stands in the edit.
    for (int i = 0; i < templates->GetCount(); ++i)
        if (templates->GetLBText(i) == description) {
            templates->SetCurSel(i);
            ApplyTemplate(i);
            return;
        }
}

KXW_MAP(KxUniCor1, KxUniGeneralPage)
    .onControl(kxm::CBN_SELCHANGE, KxUniCor1::kTemplateListId, &KxUniCor1::OnTemplateChange)
    .onControl(kxm::CBN_SELCHANGE, KxUniCor1::kFixedId, &KxUniCor1::OnFixedChange)
    .onControl(kxm::EN_CHANGE, KxUniCor1::kDescriptionId, &KxUniCor1::OnDescriptionChange);
