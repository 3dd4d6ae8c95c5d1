#include "staves/KxStaves.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "files/KxFile.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "staves/KxStavesTexts.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <memory>

namespace
{
KxStaves::Editor g_stavesEditor = nullptr;

KxStaff* StaffOf(const KxDataSet* set)
{
    return set ? static_cast<KxStaff*>(set->GetData()) : nullptr;
}

/// The staff of one STAVES.DAT line, or null for a line without a valid number.
std::unique_ptr<KxStaff> ParseStaffLine(const QString& text)
{
    int number = 0;
    QString date;
    QString name;
    if (text.contains(u'|')) {
        const QStringList parts = text.split(u'|');
        number = int(GetInt(parts.value(0)));
        date = parts.value(1);
        name = parts.value(2);
    } else {
        number = int(GetInt(text, 0, 4));
        date = text.mid(5, 8);
        const QString rest = text.mid(14);
        qsizetype end = rest.size();
        while (end > 0 && rest.at(end - 1).isSpace())
            --end;
        name = rest.left(end);
    }
    if (number < 1 || number > 9999)
        return nullptr;
    auto staff = std::make_unique<KxStaff>();
    staff->SetNumber(number);
    staff->SetDate(KxStaff::ParseMonthText(date));
    staff->SetFileName(KxStaff::BareFileName(name));
    return staff;
}
} // namespace

KxStaves::KxStaves(KxFeedback& feedback, int load)
{
    SetFeedback(&feedback);
    SetScopes(kScopes);
    SetWrite(kScopes);
    if (KxServices::IsInstalled())
        SetFileNames(QStringLiteral("STAVES.DAT"), 1, 0);
    if (load)
        LoadStaves();
}

KxStaves::~KxStaves()
{
    CleanUp(1);
}

void KxStaves::LoadStaves()
{
    LoadData(0);
    auto standard = std::make_unique<KxStaff>();
    const QString key = standard->GetKey();
    if (AddDataSet(key, 0, standard.get(), 1))
        standard.release();
    // Records dropped as duplicates leave the table modified, so that the next save cleans the files.
    SetModified(GetEqualCount() > 0);
    QStringList failed;
    for (const auto& [key, set] : GetDataSets()) {
        KxStaff* staff = StaffOf(&set);
        if (!staff || staff->GetNumber() == 0 || staff->LoadCalibration(Feedback()))
            continue;
        staff->SetModified(1);
        failed.append(staff->GetCalibPath());
    }
    if (!failed.isEmpty())
        Feedback().Ask(kxstaves::Module(), 22300, 1085, 1, kxstaves::Text(22341), failed.join(QStringLiteral(", ")));
}

bool KxStaves::HasStaff(int number)
{
    if (number == 0)
        return true;
    const KxStaff* staff = GetStaff(number);
    return staff && staff->GetNumber() != 0;
}

KxStaff* KxStaves::GetStaff(int number)
{
    // A walk of its own: callers look staves up while they walk the table with its cursor.
    KxStaff* standard = nullptr;
    KxDataIterator walk = GetIterator(-1);
    for (KxDataSet* set = walk.GetNextDataSet(); set; set = walk.GetNextDataSet()) {
        KxStaff* staff = StaffOf(set);
        if (!staff)
            continue;
        if (staff->GetNumber() == number)
            return staff;
        if (staff->GetNumber() == 0)
            standard = staff;
    }
    return standard;
}

bool KxStaves::AddStaff(KxStaff* staff)
{
    std::unique_ptr<KxStaff> owned(staff);
    if (!owned)
        return false;
    const QString key = owned->GetKey();
    if (!AddDataSet(key, GetDefaultScope(1), owned.get(), 1))
        return false;
    owned.release();
    return true;
}

int KxStaves::ReduceReading(const NIVREADING& reading, STAFFREDUCTION& result)
{
    const KxStaff standard;
    const KxStaff* staff = GetStaff(reading.staff);
    const int scales = (staff ? *staff : standard).Reduce(reading, result, Reports());
    kxw::Trace(QStringLiteral("Staff.ReduceReading: STAFF_OBSL=%3.7lf, STAFF_OBSR=%3.7lf, STAFF_CORL=%3.7lf, "
                              "STAFF_CORR=%3.7lf"),
               result.OBSL, result.OBSR, result.CORL, result.CORR);
    kxw::Trace(QStringLiteral("Staff.ReduceReading: STAFF_LENL=%3.7lf, STAFF_LENR=%3.7lf, STAFF_LENO=%3.7lf, "
                              "STAFF_TEMP=%3.7lf, STAFF_LEN=%3.7lf"),
               result.LENL, result.LENR, result.LENO, result.TEMP, result.LEN);
    return scales;
}

void KxStaves::ListStaves(KxReports& reports, const KxIntArray* numbers)
{
    const QString name = QStringLiteral("Niv.ListStaves");
    if (numbers && numbers->GetSize() > 0) {
        if (!reports.LoadTemplate(name, 0))
            return;
        for (int64_t i = 0; i < numbers->GetSize(); ++i) {
            const int number = int(numbers->GetAt(i));
            const KxStaff* found = GetStaff(number);
            if (!found)
                continue;
            KxStaff scratch;
            found->Copy(scratch);
            if (number > 0)
                scratch.SetNumber(number);
            scratch.SetReportValues(reports);
        }
        reports.OutputList(1);
        return;
    }
    if (GetCount(1) == 0 || !reports.LoadTemplate(name, 1))
        return;
    for (KxDataSet* set = GetNextDataSet(1, -1); set; set = GetNextDataSet(0, -1))
        if (const KxStaff* staff = StaffOf(set))
            staff->SetReportValues(reports);
    reports.OutputList(1);
    reports.ShowListReport();
}

std::int64_t KxStaves::Edit(int number, const QPoint* position)
{
    kxw::Trace(QStringLiteral("Staff.Edit: No=%d"), number);
    return g_stavesEditor ? g_stavesEditor(*this, number, position) : 0;
}

void KxStaves::SetEditor(Editor editor)
{
    g_stavesEditor = editor;
}

KxReports& KxStaves::Reports() const
{
    if (m_reports)
        return *m_reports;
    if (KxReports* core = KxCoreServices::Get().GetReports(1))
        return *core;
    static KxReports none;
    return none;
}

int KxStaves::GetModified() const
{
    if (KxData::GetModified())
        return 1;
    for (const auto& [key, set] : GetDataSets()) {
        const KxStaff* staff = StaffOf(&set);
        if (set.GetVisible() && staff && staff->GetModified()) {
            const_cast<KxStaves*>(this)->SetModified(1);
            return 1;
        }
    }
    return 0;
}

int KxStaves::AddDataSet(KxDataSet* set)
{
    KxStaff* staff = StaffOf(set);
    if (staff && staff->GetNumber() > m_maxNumber)
        m_maxNumber = staff->GetNumber();
    const int added = KxData::AddDataSet(set);
    if (added && staff) {
        staff->SetOwner(this);
        staff->SetDataSet(GetDataSet(set->GetName(), set->GetScope()));
    }
    return added;
}

void KxStaves::DeleteData(void* data)
{
    delete static_cast<KxStaff*>(data);
}

void* KxStaves::CopyData(const void* data) const
{
    auto* copy = new KxStaff;
    static_cast<const KxStaff*>(data)->Copy(*copy);
    // A copy goes to another scope, whose folder has no calibration file of it yet.
    copy->SetModified(1);
    return copy;
}

int KxStaves::CompareDataSet(const KxDataSet* a, const KxDataSet* b, int withData) const
{
    const KxStaff* x = StaffOf(a);
    const KxStaff* y = StaffOf(b);
    if (x && y)
        if (const int order = x->Compare(*y); order != 0)
            return order;
    if (a->GetScope() != b->GetScope())
        return a->GetScope() < b->GetScope() ? -1 : 1;
    return withData ? CompareData(a->GetData(), b->GetData()) : 0;
}

int KxStaves::CompareData(const void* a, const void* b) const
{
    return static_cast<const KxStaff*>(a)->Compare(*static_cast<const KxStaff*>(b));
}

int KxStaves::LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line)
{
    QString text;
    for (; file.Read(text, static_cast<uint64_t>(line), 0) >= 0;) {
        ++line;
        if (text.isEmpty() || text.startsWith(u'!'))
            continue;
        std::unique_ptr<KxStaff> staff = ParseStaffLine(text);
        if (!staff)
            continue;
        set->SetName(staff->GetKey());
        set->SetData(staff.release());
        return 1;
    }
    line = -1;
    return 0;
}

void KxStaves::SaveDataSet(KxFile& file, const KxDataSet* set)
{
    KxStaff* staff = StaffOf(set);
    if (!staff || staff->GetNumber() == 0)
        return;
    file.Write(kxw::Format(QStringLiteral("%d|%s|%s"), staff->GetNumber(), staff->GetDateText(),
                           staff->GetCalibFileName()));
    if (staff->GetModified())
        staff->SaveCalibration(Feedback());
}

void KxStaves::SaveComment(KxFile& file, int)
{
    const QString separator = u'!' + QString(71, u'-');
    const QStringList lines = kxstaves::Text(22325).split(u'^');
    file.Write(separator);
    for (int i = 0; i < lines.size(); ++i) {
        if (i == 3)
            file.Write(separator);
        file.Write(lines[i]);
    }
    file.Write(QString());
}
