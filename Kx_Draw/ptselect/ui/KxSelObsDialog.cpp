// KxSelObsDialog: the role boxes, their availability and the selection.

#include "ptselect/ui/KxSelObsDialog.h"

#include "coorbase/KxCoorBase.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

// Offers tick boxes for the roles a point can have and hands the ticked ones to
// KxPointSelCriteria::SelectByRole. OnInitDialog settles the source of geodetic data and loads the
// settings into m_options before the base class sets up the window, and DoDataExchange ties each
// box to one field of m_options. A click on one of the two group boxes runs UpdateEnabling, which
// greys the boxes whose data or group tick is absent. Apply reads m_options and m_pGeo, so both
// must be up to date when it runs.
KXW_REGISTER_RESOURCES(KxSelObsDialog)
{
    using D = KxSelObsDialog;
    kxw::Dlg d(D::kTemplateId, QString::fromUtf8("Punktauswahl nach Bedeutung"));
    d.font(u"Microsoft Sans Serif", 8);
    d.check(D::kDtm, QString::fromUtf8("Punkte gehören zum DGM"));
    d.check(D::kNet, QString::fromUtf8("Punkte gehören zum Netz"));
    d.check(D::kObservations, QString::fromUtf8("Punkte wurden gemessen durch"));
    d.check(D::kTachymetry, QString::fromUtf8("&Tachymetrie"));
    d.check(D::kLevelling, QString::fromUtf8("&Nivellement"));
    d.check(D::kGnss, QString::fromUtf8("&GNSS"));
    d.check(D::kCategories, QString::fromUtf8("&Punktkategorie"));
    d.check(D::kReferences, QString::fromUtf8("&Referenzpunkt (GNSS)"));
    d.check(D::kStations, QString::fromUtf8("&Standpunkt"));
    d.check(D::kTies, QString::fromUtf8("&Verknüpfungspunkt"));
    d.check(D::kPolar, QString::fromUtf8("&Polarpunkt"));
    kxselcriterion::AddButtons(d);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// geo remains the caller's property and must outlive the dialog, since just the pointer is kept.
// With null, m_pGeo stays null until OnInitDialog.
KxSelObsDialog::KxSelObsDialog(KxCoorBase& project, kxw::Wnd* parent, KxSelGeoData* geo)
    : KxSelCriterionDialog(kTemplateId, project, parent), m_pGeo(geo)
{}

KxSelObsDialog::~KxSelObsDialog() = default;

bool KxSelObsDialog::OnInitDialog()
{
    // m_pOwnGeo owns the adapter made here and m_pGeo merely points to it. If the project has no
    // geodetic part either, m_pGeo stays null and UpdateEnabling greys all boxes except the two
    // for the terrain model and the network.
    if (!m_pGeo) {
        if (KxGeo* geo = m_project.GetGeo(0)) {
            m_pOwnGeo = std::make_unique<KxSelGeoOfProject>(*geo);
            m_pGeo = m_pOwnGeo.get();
        }
    }
    m_options = KxPointSelCriteria::RoleOptions{};
    LoadINI(QStringLiteral("DTM"), &m_options.dtm);
    LoadINI(QStringLiteral("NET"), &m_options.net);
    LoadINI(QStringLiteral("OBS"), &m_options.observations);
    LoadINI(QStringLiteral("OBSTACHY"), &m_options.tachymetry);
    LoadINI(QStringLiteral("OBSGNSS"), &m_options.gnss);
    LoadINI(QStringLiteral("CAT"), &m_options.categories);
    LoadINI(QStringLiteral("CATREF"), &m_options.references);
    LoadINI(QStringLiteral("CATSTAT"), &m_options.stations);
    LoadINI(QStringLiteral("CATTIE"), &m_options.ties);
    LoadINI(QStringLiteral("CATPOLAR"), &m_options.polar);
    LoadINI(1, QStringLiteral("SelObsDialog"));
    // Levelling starts unticked at every opening.
    m_options.levelling = 0;
    // The options must be complete before the base class runs. UpdateEnabling reads ticks from the
    // boxes and not from m_options, so it has to come last.
    const bool focus = KxSelCriterionDialog::OnInitDialog();
    UpdateEnabling();
    return focus;
}

void KxSelObsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxSelCriterionDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kDtm, m_options.dtm);
    kxw::DDX_Check(dx, kNet, m_options.net);
    kxw::DDX_Check(dx, kObservations, m_options.observations);
    kxw::DDX_Check(dx, kTachymetry, m_options.tachymetry);
    kxw::DDX_Check(dx, kLevelling, m_options.levelling);
    kxw::DDX_Check(dx, kGnss, m_options.gnss);
    kxw::DDX_Check(dx, kCategories, m_options.categories);
    kxw::DDX_Check(dx, kReferences, m_options.references);
    kxw::DDX_Check(dx, kStations, m_options.stations);
    kxw::DDX_Check(dx, kTies, m_options.ties);
    kxw::DDX_Check(dx, kPolar, m_options.polar);
}

// The base class handles the command first and its result is returned unchanged; the refresh of
// the boxes is an addition that does not mark the command as handled.
bool KxSelObsDialog::OnCommand(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    const bool handled = KxSelCriterionDialog::OnCommand(wParam, lParam);
    const int id = int(kxw::LoWord(wParam));
    if ((id == kObservations || id == kCategories) && int(kxw::HiWord(wParam)) == kxm::BN_CLICKED) UpdateEnabling();
    return handled;
}

void KxSelObsDialog::UpdateEnabling()
{
    const auto enable = [this](int id, bool on) {
        if (kxw::Wnd* box = GetDlgItem(id)) box->EnableWindow(on);
    };
    const bool geo = m_pGeo != nullptr;
    // Example: with HasData(2) true, HasData(3) false and both group boxes ticked, tachymetry and
    // levelling are enabled, while GNSS and the four category boxes stay grey.
    const bool terrestrial = geo && m_pGeo->HasData(2);
    const bool gnss = geo && m_pGeo->HasData(3);
    enable(kDtm, m_project.IsValidDtm() != 0);
    enable(kNet, m_project.IsValidNet() != 0);
    enable(kObservations, geo);
    enable(kCategories, geo);
    // EnableWindow does not touch a tick, so a box greyed by unticking its group shows its former
    // choice again when the group is ticked once more.
    const bool observations = geo && IsDlgButtonChecked(kObservations) == 1;
    enable(kTachymetry, observations && terrestrial);
    enable(kLevelling, observations && terrestrial);
    enable(kGnss, observations && gnss);
    const bool categories = geo && IsDlgButtonChecked(kCategories) == 1;
    for (const int id : {int(kReferences), int(kStations), int(kTies), int(kPolar)})
        enable(id, categories && gnss);
}

// Works on m_options, so the ticks must have passed through DoDataExchange before. m_pGeo may be
// null here.
int KxSelObsDialog::Apply(int select)
{
    return KxPointSelCriteria::SelectByRole(m_project, m_pGeo, m_options, select);
}
