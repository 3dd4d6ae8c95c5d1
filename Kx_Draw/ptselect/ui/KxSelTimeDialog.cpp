// KxSelTimeDialog: the date and time rows, their window and the selection.

#include "ptselect/ui/KxSelTimeDialog.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "framework/ui/KxDateTimeCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "ptselect/KxPointSelCriteria.h"
#include "utilities/KxStringList.h"

namespace kxseltimedialog
{
constexpr unsigned kDateFormatsText = 11010;
constexpr unsigned kTimeFormatsText = 11011;
const QString kDateFormats = QStringLiteral("Tag-Monat-Jahr|Monat-Tag-Jahr|Jahr-Monat-Tag");
const QString kTimeFormats = QStringLiteral("Stunde-Min|Stunde-Min-Sec|Stunde");
/// The field ids in the order of the dialog's field array.
constexpr int kFieldIds[4] = {KxSelTimeDialog::kStartDate, KxSelTimeDialog::kStartTime, KxSelTimeDialog::kEndDate,
                              KxSelTimeDialog::kEndTime};
} // namespace kxseltimedialog

KXW_REGISTER_RESOURCES(KxSelTimeDialog)
{
    using D = KxSelTimeDialog;
    using kxw::Kind;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kxseltimedialog::kDateFormatsText, kxseltimedialog::kDateFormats);
    r.AddString(module, kxseltimedialog::kTimeFormatsText, kxseltimedialog::kTimeFormats);
    kxw::Dlg d(D::kTemplateId, QString::fromUtf8("Punktauswahl nach Zeit"));
    d.font(u"Microsoft Sans Serif", 8);
    d.group(-1, QString::fromUtf8("Wo stehen Datum / Zeit?"));
    d.check(D::kHasDate, QString::fromUtf8("&Datum")).dropList(D::kDateAttribute);
    d.check(D::kHasTime, QString::fromUtf8("&Zeit")).dropList(D::kTimeAttribute);
    d.end();
    d.group(-1, QString::fromUtf8("Format?"));
    d.dropList(D::kDateFormat).dropList(D::kTimeFormat);
    d.end();
    d.label(-1, QString::fromUtf8("&Von"))
        .placeholder(D::kStartDate, Kind::DateTime)
        .placeholder(D::kStartTime, Kind::DateTime);
    d.label(-1, QString::fromUtf8("&Bis"))
        .placeholder(D::kEndDate, Kind::DateTime)
        .placeholder(D::kEndTime, Kind::DateTime);
    kxselcriterion::AddButtons(d);
    r.AddDialog(module, d);
}

KxSelTimeDialog::KxSelTimeDialog(KxCoorBase& project, kxw::Wnd* parent)
    : KxSelCriterionDialog(kTemplateId, project, parent)
{}

KxSelTimeDialog::~KxSelTimeDialog() = default;

KxDateTimeCtrl* KxSelTimeDialog::GetField(int id) const
{
    for (int k = 0; k < 4; ++k)
        if (kxseltimedialog::kFieldIds[k] == id) return m_fields[k].get();
    return nullptr;
}

bool KxSelTimeDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("HASDATE"), &m_hasDate);
    LoadINI(QStringLiteral("HASTIME"), &m_hasTime);
    LoadINI(QStringLiteral("BOXDATE"), &m_dateBox);
    LoadINI(QStringLiteral("BOXTIME"), &m_timeBox);
    LoadINI(QStringLiteral("FMTDATE"), &m_dateFormat);
    LoadINI(QStringLiteral("FMTTIME"), &m_timeFormat);
    LoadINI(1, QStringLiteral("SelTimeDialog"));
    KxStringList names;
    if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes()) types->GetAttributesOfType(names, -1);
    for (const int id : {int(kDateAttribute), int(kTimeAttribute)}) {
        auto* box = GetDlgItemAs<kxw::ComboBox>(id);
        if (!box) continue;
        for (std::int64_t i = 0; i < names.GetCount(); ++i)
            box->AddString(names.GetString(i));
    }
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kDateFormat))
        for (const QString& format : kxseltimedialog::kDateFormats.split(u'|'))
            box->AddString(format);
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kTimeFormat))
        for (const QString& format : kxseltimedialog::kTimeFormats.split(u'|'))
            box->AddString(format);
    for (int k = 0; k < 4; ++k) {
        m_fields[k] = std::make_unique<KxDateTimeCtrl>();
        if (!m_fields[k]->Create(this, unsigned(kxseltimedialog::kFieldIds[k]), k % 2 == 0 ? 1 : 0))
            m_fields[k].reset();
    }
    const bool focus = KxSelCriterionDialog::OnInitDialog();
    UpdateRows();
    return focus;
}

void KxSelTimeDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxSelCriterionDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kHasDate, m_hasDate);
    kxw::DDX_Check(dx, kHasTime, m_hasTime);
    kxw::DDX_CBIndex(dx, kDateAttribute, m_dateBox);
    kxw::DDX_CBIndex(dx, kTimeAttribute, m_timeBox);
    kxw::DDX_CBIndex(dx, kDateFormat, m_dateFormat);
    kxw::DDX_CBIndex(dx, kTimeFormat, m_timeFormat);
}

bool KxSelTimeDialog::OnCommand(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    const bool handled = KxSelCriterionDialog::OnCommand(wParam, lParam);
    const int id = int(kxw::LoWord(wParam));
    if ((id == kHasDate || id == kHasTime) && int(kxw::HiWord(wParam)) == kxm::BN_CLICKED) UpdateRows();
    return handled;
}

void KxSelTimeDialog::UpdateRows()
{
    const bool date = IsDlgButtonChecked(kHasDate) == 1;
    const bool time = IsDlgButtonChecked(kHasTime) == 1;
    for (const int id : {int(kDateAttribute), int(kDateFormat), int(kStartDate), int(kEndDate)})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(date);
    for (const int id : {int(kTimeAttribute), int(kTimeFormat), int(kStartTime), int(kEndTime)})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(time);
}

QString KxSelTimeDialog::ChosenAttribute(int id, int& index)
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(id);
    const int chosen = box ? box->GetCurSel() : -1;
    if (chosen < 0) return QString();
    index = chosen;
    return box->GetLBText(chosen);
}

int KxSelTimeDialog::Apply(int select)
{
    KxPointSelCriteria::TimeInput input;
    if (m_hasDate) input.dateAttribute = ChosenAttribute(kDateAttribute, m_dateBox);
    if (m_hasTime) input.timeAttribute = ChosenAttribute(kTimeAttribute, m_timeBox);
    const auto value = [this](int id, int check) {
        KxDateTimeCtrl* field = GetField(id);
        return field ? field->GetTime(check, 0) : 0.0;
    };
    // A date field checks its year and says so itself when it refuses it.
    if (m_hasDate) {
        input.startDate = value(kStartDate, 1);
        input.endDate = input.startDate < -9e19 ? input.startDate : value(kEndDate, 1);
    }
    if (m_hasTime) {
        input.startTime = value(kStartTime, 0);
        input.endTime = value(kEndTime, 0);
    }
    input.dateFormat = m_dateFormat;
    input.timeFormat = m_timeFormat;
    KxPointSelCriteria::TimeWindow window;
    if (!KxPointSelCriteria::MakeTimeWindow(input, window, Feedback())) return -1;
    if (!m_project.GetPointArray() || m_project.GetPointArray()->GetCount() == 0) return 0;
    return KxPointSelCriteria::SelectByTime(m_project, window, select);
}
