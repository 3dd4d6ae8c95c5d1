// KxAddNadirDialog: the foot points of dropped points as new project points.

#include "linecons/ui/KxAddNadirDialog.h"

#include "app/KxCoreServices.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"

// Builds the dialog's template, whose control ids the code below uses to fill, enable and read the
// controls. OnInitDialog loads the stored settings and lets KxAddNadir say which height options
// are on offer. OnOK collects the input, has KxAddNadir store the points and closes the dialog
// only when that succeeds.
KXW_REGISTER_RESOURCES(KxAddNadirDialog)
{
    using D = KxAddNadirDialog;
    kxw::Dlg d(D::kTemplate, u"Fußpunkte speichern");
    d.font(u"Microsoft Sans Serif", 8).size(200, 130).style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont);
    d.label(0, u"&Namen").at(7, 9, 40, 9);
    d.edit(D::kName).at(50, 7, 80, 12);
    d.check(D::kIncrement, u"Na&me inkrementieren").at(50, 23, 110, 10);
    d.group(0, u"Höhen").at(7, 38, 186, 66);
    d.radio(D::kNone, u"&Keine", kxw::tpl::Group).at(14, 50, 160, 10);
    d.radio(D::kOriginal, u"&Originalhöhe").at(14, 62, 160, 10);
    d.radio(D::kFromLine, u"&Von Linie").at(14, 74, 160, 10);
    d.radio(D::kDifference, u"&Differenz (Orig. - Linie)").at(14, 86, 160, 10);
    d.end();
    d.check(D::kReport, u"&Protokoll erstellen").at(7, 112, 100, 10);
    d.defButton(IDOK, u"OK").at(133, 110, 60, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxAddNadirDialog, KxDialog)
    .onControl(kxm::EN_CHANGE, KxAddNadirDialog::kName, &KxAddNadirDialog::OnNameChanged);

namespace kxaddnadirdialog
{
// The position in this array is the number of the height option, as passed to KxAddNadir and kept
// in m_nRadio. Reordering it would change the meaning of stored settings.
const unsigned kRadios[] = {KxAddNadirDialog::kNone, KxAddNadirDialog::kOriginal, KxAddNadirDialog::kFromLine,
                            KxAddNadirDialog::kDifference};
} // namespace kxaddnadirdialog

KxAddNadirDialog::KxAddNadirDialog(KxProject* project, const KxAddNadir::Record& start, const KxAddNadir::Record& end,
                                   int spatial, const std::vector<std::int64_t>& points, const KxLineAxis* axis,
                                   kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_pProject(project), m_start(start), m_end(end), m_nSpatial(spatial),
      m_points(points), m_pAxis(axis)
{}

void KxAddNadirDialog::Enable(unsigned id, bool on)
{
    if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(on);
}

int KxAddNadirDialog::Option() const
{
    for (int i = 0; i < 4; ++i)
        if (IsDlgButtonChecked(int(kxaddnadirdialog::kRadios[i]))) return i;
    // With no button checked the result is 0, the option without heights.
    return 0;
}

bool KxAddNadirDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("RADIO"), &m_nRadio);
    LoadINI(QStringLiteral("INCNAME"), &m_nIncrement);
    LoadINI(1, QStringLiteral("AddNadirDialog"));
    LoadINI(QStringLiteral("ADDNNAME"), &m_mask);
    LoadINI(2, QStringLiteral("IncrementNames"));
    KxDialog::OnInitDialog();
    if (!m_pProject) return true;
    const KxAddNadir nadir(*m_pProject, m_start, m_end, m_nSpatial, m_points, m_pAxis, KxCoreServices::Get(), Feedback());
    const KxAddNadir::Offer offer = nadir.Offered(m_nRadio);
    // The stored option is replaced by the one Offered returns for this line and these points, so
    // the button checked below follows the offer, not the stored value.
    m_nRadio = offer.height;
    const QString labels = kxw::LoadString(KxAddNadir::kLabelsText);
    // The label text holds four parts separated by '|', two for each kind of line. From "A|B|C|D"
    // a line in space takes A and B, any other C and D. An empty text leaves the template's
    // labels.
    const int first = m_nSpatial ? 0 : 2;
    if (!labels.isEmpty()) {
        SetDlgItemText(kFromLine, labels.section(u'|', first, first));
        SetDlgItemText(kDifference, labels.section(u'|', first + 1, first + 1));
    }
    for (int i = 0; i < 4; ++i)
        CheckDlgButton(int(kxaddnadirdialog::kRadios[i]), i == m_nRadio ? 1 : 0);
    Enable(kOriginal, offer.original);
    Enable(kFromLine, offer.fromLine);
    Enable(kDifference, offer.difference);
    CheckDlgButton(kReport, 1);
    CheckDlgButton(kIncrement, m_nIncrement ? 1 : 0);
    if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(kName))) edit->SetLimitText(KxPointArray::GetNameMaxLen());
    SetDlgItemText(kName, m_mask);
    // Sets the increment box for the initial name explicitly, so its state does not depend on a
    // change notification from the line above.
    OnNameChanged();
    return true;
}

void KxAddNadirDialog::OnNameChanged()
{
    // Disabling the box does not clear its tick, so the choice is still there when a later name
    // can be counted up.
    Enable(kIncrement, KxAddNadir::CanIncrement(GetDlgItemText(kName)));
}

void KxAddNadirDialog::OnOK()
{
    if (!m_pProject) return;
    KxAddNadir::Options options;
    options.mask = GetDlgItemText(kName).trimmed();
    options.increment = IsDlgButtonChecked(kIncrement) ? 1 : 0;
    options.height = Option();
    options.report = IsDlgButtonChecked(kReport) ? 1 : 0;
    KxAddNadir nadir(*m_pProject, m_start, m_end, m_nSpatial, m_points, m_pAxis, KxCoreServices::Get(), Feedback());
    const int stored = nadir.Store(options, KxCoreServices::Get().GetReports(1));
    // A negative result keeps the dialog open with the input intact and saves no settings. Zero
    // stored points count as success and close it.
    if (stored < 0) return;
    m_nStored = stored;
    // The members must take the accepted choices before SaveINI, because the settings were tied to
    // these members in OnInitDialog.
    m_mask = options.mask;
    m_nRadio = options.height;
    m_nIncrement = options.increment;
    SaveINI(1);
    KxDialog::OnOK();
}
