/*
 * Asks what to compare between fore and back measurements, runs the comparison and remembers
 * whether a list came out of it. Run sorts the observations, shows the dialog and returns that
 * result. OnInitDialog copies the stored options into the controls, OnHeights keeps dependent
 * controls enabled or disabled, and OnOK reads everything back before calling Check. Check needs
 * no controls, as it works on m_options alone.
 */
#include "obsmodel/ui/KxObsCheckDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "obs/KxObsData.h"
#include "obsmodel/KxObsForeBackCheck.h"
#include "obsmodel/KxObsForeBackList.h"
#include "platform/KxBeep.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxObsCheckDialog)
{
    using Dialog = KxObsCheckDialog;
    kxw::Dlg d(Dialog::kTemplate, u"Hin-Rück-Vergleich");
    d.font(u"Microsoft Sans Serif", 8).size(180, 118);
    d.check(Dialog::kDistances, u"&Vergleiche Strecken").at(8, 8, 164, 10);
    d.check(Dialog::kHeights, u"Vergleiche Höhenunterschiede").at(8, 22, 164, 10);
    // The Group style opens the radio group, and the Group style of the two-way box ends it. The
    // two ids are adjacent, as the range given to CheckRadioButton requires.
    d.radio(Dialog::kTachymetry, u"Von &Tachymetrie", kxw::tpl::Group | kxw::tpl::TabStop).at(20, 36, 150, 10);
    d.radio(Dialog::kLevelling, u"Von &Nivellement").at(20, 50, 150, 10);
    d.check(Dialog::kTwoWay, u"&Doppelmessungen prüfen", kxw::tpl::Group | kxw::tpl::TabStop).at(32, 64, 138, 10);
    d.check(Dialog::kMultiple, u"&Auch mehrfache Hinmessungen").at(8, 80, 164, 10);
    d.defButton(IDOK, u"OK").at(118, 98, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxObsCheckDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxObsCheckDialog::kHeights, &KxObsCheckDialog::OnHeights)
    .onControl(kxm::BN_CLICKED, KxObsCheckDialog::kTachymetry, &KxObsCheckDialog::OnHeights)
    .onControl(kxm::BN_CLICKED, KxObsCheckDialog::kLevelling, &KxObsCheckDialog::OnHeights);

// The level given here is a starting value that OnInitDialog may replace with the stored one.
// Messages go to the dialog's own feedback until SetFeedback names another, which must outlive its
// use here.
KxObsCheckDialog::KxObsCheckDialog(const KxObsData& data, int level, kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_data(data), m_options{1, 1, level, 0}, m_ownFeedback(this),
      m_pFeedback(&m_ownFeedback)
{}

int KxObsCheckDialog::Run(KxGeoFacade& geo, kxw::Wnd* parent)
{
    KxObsData* data = geo.GetObsData(0);
    if (!data) return 0;
    // Sorted before the dialog takes its reference, since the check expects the stations in name
    // order.
    data->Sort();
    KxObsCheckDialog dialog(*data, 0, parent);
    dialog.DoModal();
    // Stays 0 when the dialog is closed without OK.
    return dialog.GetResult();
}

bool KxObsCheckDialog::Check(const Options* options, bool heights, bool show)
{
    // The given options replace m_options for good, not just for this call.
    if (options) m_options = *options;
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    KxObsForeBackCheck check(m_data.GetStations(),
                             {m_options.distances != 0, m_options.heights != 0, m_options.level, m_options.twoWay});
    // The order matters: the list is written only after a successful check, and reports is
    // dereferenced only once it is known not to be null.
    if (!reports || !check.Check(heights, *m_pFeedback) || !KxObsForeBackList::List(check, *reports)) return false;
    if (show) reports->ShowListReport();
    return true;
}

bool KxObsCheckDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("DIST"), &m_options.distances);
    LoadINI(QStringLiteral("HDIFF"), &m_options.heights);
    LoadINI(QStringLiteral("LEVEL"), &m_options.level);
    LoadINI(QStringLiteral("TWOWAY"), &m_options.twoWay);
    LoadINI(QStringLiteral("MULTI"), &m_bMultiple);
    LoadINI(2, QStringLiteral("ObsCheckDialog"));
    KxDialog::OnInitDialog();
    CheckDlgButton(kDistances, m_options.distances ? 1 : 0);
    CheckDlgButton(kHeights, m_options.heights ? 1 : 0);
    CheckRadioButton(kTachymetry, kLevelling, m_options.level == 1 ? kLevelling : kTachymetry);
    // Any positive value ticks the box, so 80 looks the same as 1; ReadControls turns it into 1 on
    // OK.
    CheckDlgButton(kTwoWay, m_options.twoWay > 0 ? 1 : 0);
    CheckDlgButton(kMultiple, m_bMultiple ? 1 : 0);
    // Comes last because it reads the ticks set above.
    OnHeights();
    return true;
}

void KxObsCheckDialog::OnHeights()
{
    const bool heights = IsDlgButtonChecked(kHeights) == 1;
    for (unsigned id : {unsigned(kTachymetry), unsigned(kLevelling)}) {
        if (kxw::Wnd* radio = GetDlgItem(int(id))) radio->EnableWindow(heights);
    }
    // The two-way check applies to levelled heights only. A disabled box keeps its tick, and
    // ReadControls still reads it.
    if (kxw::Wnd* twoWay = GetDlgItem(int(kTwoWay)))
        twoWay->EnableWindow(heights && IsDlgButtonChecked(kLevelling) == 1);
}

void KxObsCheckDialog::ReadControls()
{
    m_options.distances = IsDlgButtonChecked(kDistances) == 1 ? 1 : 0;
    m_options.heights = IsDlgButtonChecked(kHeights) == 1 ? 1 : 0;
    m_options.level = IsDlgButtonChecked(kLevelling) == 1 ? 1 : 0;
    m_options.twoWay = IsDlgButtonChecked(kTwoWay) == 1 ? 1 : 0;
    m_bMultiple = IsDlgButtonChecked(kMultiple) == 1 ? 1 : 0;
}

void KxObsCheckDialog::OnOK()
{
    ReadControls();
    if (!m_options.distances && !m_options.heights) {
        // nothing to compare: offer the comparison that fits the chosen source
        CheckDlgButton(m_options.level == 1 ? kHeights : kDistances, 1);
        // Called by hand, because a tick set by the program is not a click; the dialog stays open
        // for a second OK.
        OnHeights();
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    m_nResult = Check(nullptr, true, true) ? 1 : 0;
    // A failed check is reported, yet the choices are still saved and the dialog closes with
    // result 0.
    if (!m_nResult) m_pFeedback->Ask(QStringLiteral("ObsDlgs"), 0, 1050, 0, 1004u);
    SaveINI(1);
    KxDialog::OnOK();
}
