/*
 * Keeps the table of instruments on top of KxRecordTable, adding the standard instrument, lookups
 * with a fallback, one set of predefined corrections and the list reports. Loading reads the
 * records without settings backing, then adds a settings-backed number 0, so only that one and
 * copies made by CopyRecord can reach the settings. SetPredefined merely stores its values; they
 * take effect when a caller passes a matching record to ApplyPredefined.
 */
#include "tachy/KxInstruments.h"

#include "app/KxReports.h"
#include "files/KxFile.h"
#include "tachy/KxTachyTexts.h"
#include "utilities/KxArrays.h"

#include <memory>

KxInstruments::KxInstruments(int load)
    : KxRecordTable({.fileName = QStringLiteral("GERAET.DAT"), .comparison = Comparison::kByRecord})
{
    if (load)
        LoadInstruments();
}

void KxInstruments::LoadInstruments()
{
    LoadData();
    AddRecord(std::make_unique<KxInstrument>(1), 0);
    // Comes last, so that filling the table does not leave it marked as modified.
    SetModified(0);
}

KxInstrument* KxInstruments::GetInstrument(int number)
{
    return FindNumber(number, VisibleWalk());
}

QString KxInstruments::GetInstrumentValues(int number, KxInstrument::Values& out)
{
    KxInstrument* record = GetInstrument(number);
    // With no record at all the caller still gets usable numbers: the built-in defaults, not the
    // settings, and an empty name.
    if (!record) {
        KxInstrument defaults;
        return defaults.GetValues(out);
    }
    return record->GetValues(out);
}

bool KxInstruments::IsInstrumentDefined(int number)
{
    if (number == 0)
        return true;
    const KxInstrument* found = FindNumber(number, VisibleWalk());
    // The lookup can answer with a record of another number, so a hit alone does not prove that
    // this number exists.
    return found && found->GetNumber() == number;
}

bool KxInstruments::AddInstrument(KxInstrument* record)
{
    // The key is number and month, so a second calibration of one instrument in the same month is
    // refused within this scope. After this refusal the record still belongs to the caller.
    const int scope = GetDefaultScope(0);
    if (!record || GetDataSet(record->GetKey(), scope))
        return false;
    return AddDataSet(record->GetKey(), scope, record, 1) != 0;
}

int KxInstruments::SetInstrumentValue(int number, int index, double value)
{
    if (KxInstrument* record = GetInstrument(number))
        record->SetValue(index, value);
    // Marks the table even for kCalDate, which does not mark the record itself.
    SetModified(1);
    return 1;
}

void KxInstruments::SetPredefined(int number, double indexCorrection, double sigmaVt)
{
    m_predefNumber = number;
    m_predefIndexCorr = indexCorrection;
    m_predefSigmaVt = sigmaVt;
}

bool KxInstruments::ApplyPredefined(KxInstrument& record) const
{
    // A predefined number of 0 or less switches the mechanism off. On a match the record becomes
    // modified through SetValue.
    if (m_predefNumber <= 0 || m_predefNumber != record.GetNumber())
        return false;
    record.SetValue(KxInstrument::kIndex, m_predefIndexCorr);
    record.SetValue(KxInstrument::kSigVt, m_predefSigmaVt);
    return true;
}

void KxInstruments::ListInstruments(KxReports& reports, const KxIntArray* used)
{
    // An empty list of used numbers loads no template; only a null pointer selects the whole
    // table.
    if (used) {
        if (used->GetSize() > 0 && reports.LoadTemplate(QStringLiteral("Raw.UsedInstruments"), 0))
            for (int64_t i = 0; i < used->GetSize(); ++i)
                if (const KxInstrument* record = GetInstrument(static_cast<int>(used->GetAt(i))))
                    record->Report(reports, static_cast<int>(used->GetAt(i)));
    } else if (GetCount(1) > 0 && reports.LoadTemplate(QStringLiteral("Raw.ListInstruments"), 1)) {
        ForEachVisible([&reports](const KxInstrument& record) { record.Report(reports, -1); });
    }
    if (!reports.GotListValues(0)) {
        reports.OutputList(0);
        return;
    }
    reports.OutputList(1);
    if (!used)
        reports.ShowListReport();
}

KxInstrument* KxInstruments::CopyRecord(const KxInstrument& record) const
{
    // The caller receives a raw pointer to a new object. CopyTo leaves its load flag at 0, so a
    // copied number 0 reads the settings itself.
    auto* copy = new KxInstrument(1);
    record.CopyTo(*copy);
    return copy;
}

std::unique_ptr<KxInstrument> KxInstruments::ReadRecord(const QString& line, int)
{
    auto record = std::make_unique<KxInstrument>(0);
    record->ParseRecord(line);
    return record;
}

void KxInstruments::SaveComment(KxFile& file, int)
{
    WriteCommentHead(file, 98, kxtachy::Text(21758).split(u'^'), {0, 3}, false);
}
