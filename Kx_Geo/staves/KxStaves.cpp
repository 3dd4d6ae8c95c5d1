/*
 * Keeps the table of levelling staves and reduces readings with the staff each one names. Loading
 * has a fixed order: table lines give number, month and file name, then the standard staff is
 * added, and last the staves read their own calibration files. A lookup falls back on staff 0, so
 * an unknown number reduces without correction. Edits flag the single staff; GetModified lifts
 * that flag to the table, and saving a modified staff writes its calibration file after its line.
 */
#include "staves/KxStaves.h"

#include "app/KxReports.h"
#include "files/KxFile.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "staves/KxStavesTexts.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <memory>

namespace
{
KxStaves::Editor g_stavesEditor = nullptr;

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
        // Without a bar the columns are fixed: number in 0 to 3, date in 5 to 12, name from 14. "
        // 12 Mai-2019 NL0012.DAT" gives 12, "Mai-2019" and "NL0012.DAT".
        number = int(GetInt(text, 0, 4));
        date = text.mid(5, 8);
        const QString rest = text.mid(14);
        qsizetype end = rest.size();
        while (end > 0 && rest.at(end - 1).isSpace())
            --end;
        name = rest.left(end);
    }
    // 0 is refused too, since that number belongs to the built-in staff that LoadStaves adds
    // itself.
    if (number < 1 || number > 9999)
        return nullptr;
    auto staff = std::make_unique<KxStaff>();
    staff->SetNumber(number);
    staff->SetDate(KxStaff::ParseMonthText(date));
    staff->SetFileName(KxStaff::BareFileName(name));
    return staff;
}
} // namespace

KxStaves::KxStaves(KxFeedback& feedback, int load, KxReports* reports)
    : KxRecordTable({.fileName = QStringLiteral("STAVES.DAT"),
                     .comparison = Comparison::kByRecord,
                     .feedback = &feedback,
                     .maxNumber = -1}),
      m_reports(reports)
{
    if (load)
        LoadStaves();
}

void KxStaves::LoadStaves()
{
    LoadData(0);
    AddRecord(std::make_unique<KxStaff>(), 0);
    // Records dropped as duplicates leave the table modified, so that the next save cleans the files.
    SetModified(GetEqualCount() > 0);
    QStringList failed;
    for (const auto& [key, set] : GetDataSets()) {
        KxStaff* staff = RecordOf(&set);
        if (!staff || staff->GetNumber() == 0 || staff->LoadCalibration(Feedback()))
            continue;
        // The staff stays in the table with the values it holds, and the flag makes the next save
        // of its scope write a calibration file from them.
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
    // GetStaff answers an unknown number with the standard staff, so only a number other than 0
    // proves a real hit.
    return staff && staff->GetNumber() != 0;
}

KxStaff* KxStaves::GetStaff(int number)
{
    // A walk of its own: callers look staves up while they walk the table with its cursor.
    KxDataIterator walk = GetIterator(-1);
    return FindNumber(number, [&walk] { return walk.GetNextDataSet(); });
}

bool KxStaves::AddStaff(KxStaff* staff)
{
    // Ownership is taken before any test, so a refused staff is deleted here and the caller must
    // not touch it after false.
    std::unique_ptr<KxStaff> owned(staff);
    return owned && AddRecord(std::move(owned), GetDefaultScope(1));
}

int KxStaves::ReduceReading(const NIVREADING& reading, STAFFREDUCTION& result)
{
    // Stands in when the table has no standard staff either; with number 0 it passes readings
    // through, so 1.5 and 1.7 as two readings give LEN 1.6.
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
    // An empty array counts like null and lists all visible staves.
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
            // For an unknown number the copy holds the standard staff's values; it is listed under
            // the number asked for, and the table's staff keeps its 0.
            if (number > 0)
                scratch.SetNumber(number);
            scratch.SetReportValues(reports);
        }
        reports.OutputList(1);
        return;
    }
    if (GetCount(1) == 0 || !reports.LoadTemplate(name, 1))
        return;
    ForEachVisible([&reports](const KxStaff& staff) { staff.SetReportValues(reports); });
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
    // A writer of no program's services: one made with the services installed at first use would keep them
    // after they are gone.
    static KxReports none(nullptr);
    return none;
}

int KxStaves::GetModified() const
{
    if (KxData::GetModified())
        return 1;
    for (const auto& [key, set] : GetDataSets()) {
        const KxStaff* staff = RecordOf(&set);
        if (set.GetVisible() && staff && staff->GetModified()) {
            // This query writes: once a visible staff is found modified, the table's own flag is
            // set and stays set even if that staff's flag is cleared later.
            const_cast<KxStaves*>(this)->SetModified(1);
            return 1;
        }
    }
    return 0;
}

int KxStaves::AddDataSet(KxDataSet* set)
{
    const int added = KxRecordTable::AddDataSet(set);
    if (KxStaff* staff = RecordOf(set); added && staff) {
        staff->SetOwner(this);
        // The staff gets the table's own entry, looked up by name and scope, not the set handed
        // in; the entry's scope decides the folder of its calibration file.
        staff->SetDataSet(GetDataSet(set->GetName(), set->GetScope()));
    }
    return added;
}

KxStaff* KxStaves::CopyRecord(const KxStaff& staff) const
{
    auto* copy = new KxStaff;
    staff.Copy(*copy);
    // Must follow Copy, which overwrites the flag with the source's; unflagged, the copy would be
    // saved without a calibration file.
    copy->SetModified(1);
    return copy;
}

std::unique_ptr<KxStaff> KxStaves::ReadRecord(const QString& line, int)
{
    return ParseStaffLine(line);
}

void KxStaves::SaveRecord(KxFile& file, KxStaff& staff)
{
    if (staff.GetNumber() == 0)
        return;
    file.Write(kxw::Format(QStringLiteral("%d|%s|%s"), staff.GetNumber(), staff.GetDateText(),
                           staff.GetCalibFileName()));
    // If the write fails the staff stays modified, so a later save tries again.
    if (staff.GetModified())
        staff.SaveCalibration(Feedback());
}

void KxStaves::SaveComment(KxFile& file, int)
{
    WriteCommentHead(file, 71, kxstaves::Text(22325).split(u'^'), {0, 3}, false);
    file.Write(QString());
}
