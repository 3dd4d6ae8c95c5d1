// KxCoorPropsDialog: the project's title, date, person and temperatures.

#include "ptrange/ui/KxCoorPropsDialog.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorDocLink.h"
#include "framework/ui/KxDateTimeCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

namespace kxcoorpropsdialog
{
/// A project time at or below this is not set.
constexpr double kNoTime = -1e20;
/// 1 January 1950, 00:00: the date of a project that has none (a KxTime not set answers the current time).
constexpr double kFirstDay = 1.0;
/// A temperature not set.
constexpr double kNotSet = 1e100;

bool IsSet(double temperature)
{
    // The comparison is strict, so kNotSet itself counts as not set.
    return temperature < kNotSet;
}
} // namespace kxcoorpropsdialog

KXW_REGISTER_RESOURCES(KxCoorPropsDialog)
{
    using D = KxCoorPropsDialog;
    kxw::Dlg d(D::kTemplateId, QString::fromUtf8("Projekteigenschaften"));
    d.font(u"Microsoft Sans Serif", 8);
    d.label(-1, u"Titel").edit(D::kTitle);
    // Date and time are only placeholders here; OnInitDialog creates the actual controls on these
    // two ids.
    d.label(-1, u"Datum/Zeit").placeholder(D::kDate, kxw::Kind::DateTime).placeholder(D::kTime, kxw::Kind::DateTime);
    d.label(-1, u"Bearbeiter").edit(D::kPerson);
    d.label(-1, QString::fromUtf8("Lufttemperatur (°C)")).edit(D::kAirTemperature);
    d.label(-1, QString::fromUtf8("Betontemperatur (°C)")).edit(D::kConcreteTemperature);
    d.defButton(IDOK, u"OK");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxCoorPropsDialog::KxCoorPropsDialog(KxCoorBase& project, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_project(project)
{}

KxCoorPropsDialog::~KxCoorPropsDialog() = default;

QString KxCoorPropsDialog::ShownTitle() const
{
    const KxCoorDocLink* doc = m_project.GetDoc();
    // The alias is shown when there is no document or when it has a path. A document without a
    // path shows its own title instead.
    if (!doc || !doc->GetPathName().isEmpty()) return m_project.GetNameAlias();
    return doc->GetTitle();
}

bool KxCoorPropsDialog::OnInitDialog()
{
    using namespace kxcoorpropsdialog;
    LoadINI(1, QStringLiteral("CoorPropsDialog"));
    const bool focus = KxDialog::OnInitDialog();
    m_pDate = std::make_unique<KxDateTimeCtrl>();
    // A control that could not be created is dropped, so a null pointer marks it as absent and the
    // later code tests for that. Without the date control OnOK does nothing; without the time
    // control the time of day is taken as 0.
    if (!m_pDate->Create(this, kDate, 1)) m_pDate.reset();
    m_pTime = std::make_unique<KxDateTimeCtrl>();
    if (!m_pTime->Create(this, kTime, 0)) m_pTime.reset();
    SetTextOf(kTitle, ShownTitle());
    const double time = m_project.GetTime();
    const bool dated = time > kNoTime;
    if (m_pDate) m_pDate->SetTime(dated ? time : kFirstDay);
    // Both controls get the full project time. Without a project date the time control follows
    // what the date control now holds, or kFirstDay if there is no date control.
    if (m_pTime) m_pTime->SetTime(dated ? time : (m_pDate ? m_pDate->GetTime(0, 0) : kFirstDay));
    SetTextOf(kPerson, m_project.GetUsername());
    const double air = m_project.GetAirTemperature();
    const double concrete = m_project.GetConcTemperature();
    // A temperature that is not set shows as an empty field, so the user does not see the marker
    // value 1e100.
    SetTextOf(kAirTemperature, IsSet(air) ? FormatDouble(air, 1) : QString());
    SetTextOf(kConcreteTemperature, IsSet(concrete) ? FormatDouble(concrete, 1) : QString());
    return focus;
}

void KxCoorPropsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
}

void KxCoorPropsDialog::OnOK()
{
    if (!UpdateData(true) || !m_pDate) return;
    const double date = m_pDate->GetTime(1, 0);
    // A refused date keeps the dialog open with nothing stored yet. The negated comparison also
    // catches NaN, which `date >= kNotSet` would let through.
    if (date <= KxDateTimeCtrl::kRefused || !(date < kxcoorpropsdialog::kNotSet)) return;
    const double timeOfDay = m_pTime ? m_pTime->GetTime(0, 0) : 0.0;
    // Times count in days, so the date and the time of day are simply added: 1.0 and 0.5 give noon
    // on 1 January 1950. A time of day at or above kNotSet counts as midnight.
    m_project.SetTime(date + (timeOfDay < kxcoorpropsdialog::kNotSet ? timeOfDay : 0.0));
    m_project.SetNameAlias(GetTextOf(kTitle));
    m_project.SetUsername(GetTextOf(kPerson));
    // An empty field writes nothing, so the project keeps the temperature it had; this also keeps
    // an unset one from being stored as a number.
    if (!GetTextOf(kAirTemperature).trimmed().isEmpty()) m_project.SetAirTemperature(GetDoubleOf(kAirTemperature));
    if (!GetTextOf(kConcreteTemperature).trimmed().isEmpty())
        m_project.SetConcTemperature(GetDoubleOf(kConcreteTemperature));
    // The dialog's settings are saved only on this path, after all values have been handed to the
    // project.
    SaveINI(1);
    EndDialog(IDOK);
}
