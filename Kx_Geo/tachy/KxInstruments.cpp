#include "tachy/KxInstruments.h"

#include "app/KxReports.h"
#include "files/KxFile.h"
#include "tachy/KxTachyTexts.h"
#include "utilities/KxArrays.h"
#include "utilities/KxServices.h"

#include <memory>

namespace
{
KxInstrument* InstrumentOf(const KxDataSet* set)
{
    return set ? static_cast<KxInstrument*>(set->GetData()) : nullptr;
}
} // namespace

KxInstruments::KxInstruments(int load)
{
    SetScopes(kScopes);
    SetWrite(kScopes);
    if (KxServices::IsInstalled())
        SetFileNames(QStringLiteral("GERAET.DAT"), 1, 0);
    if (load)
        LoadInstruments();
}

KxInstruments::~KxInstruments()
{
    CleanUp(1);
}

void KxInstruments::LoadInstruments()
{
    LoadData();
    auto standard = std::make_unique<KxInstrument>(1);
    const QString key = standard->GetKey();
    if (AddDataSet(key, 0, standard.get(), 1))
        standard.release();
    SetModified(0);
}

KxInstrument* KxInstruments::GetInstrument(int number)
{
    KxInstrument* zero = nullptr;
    for (KxDataSet* set = GetNextDataSet(1, -1); set; set = GetNextDataSet(0, -1)) {
        KxInstrument* record = InstrumentOf(set);
        if (!record)
            continue;
        if (record->GetNumber() == number)
            return record;
        if (record->GetNumber() == 0)
            zero = record;
    }
    return zero;
}

QString KxInstruments::GetInstrumentValues(int number, KxInstrument::Values& out)
{
    KxInstrument* record = GetInstrument(number);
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
    for (KxDataSet* set = GetNextDataSet(1, -1); set; set = GetNextDataSet(0, -1))
        if (const KxInstrument* record = InstrumentOf(set); record && record->GetNumber() == number)
            return true;
    return false;
}

bool KxInstruments::AddInstrument(KxInstrument* record)
{
    const int scope = GetDefaultScope(0);
    if (!record || GetDataSet(record->GetKey(), scope))
        return false;
    return AddDataSet(record->GetKey(), scope, record, 1) != 0;
}

int KxInstruments::SetInstrumentValue(int number, int index, double value)
{
    if (KxInstrument* record = GetInstrument(number))
        record->SetValue(index, value);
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
    if (m_predefNumber <= 0 || m_predefNumber != record.GetNumber())
        return false;
    record.SetValue(KxInstrument::kIndex, m_predefIndexCorr);
    record.SetValue(KxInstrument::kSigVt, m_predefSigmaVt);
    return true;
}

void KxInstruments::ListInstruments(KxReports& reports, const KxIntArray* used)
{
    if (used) {
        if (used->GetSize() > 0 && reports.LoadTemplate(QStringLiteral("Raw.UsedInstruments"), 0))
            for (int64_t i = 0; i < used->GetSize(); ++i)
                if (const KxInstrument* record = GetInstrument(static_cast<int>(used->GetAt(i))))
                    record->Report(reports, static_cast<int>(used->GetAt(i)));
    } else if (GetCount(1) > 0 && reports.LoadTemplate(QStringLiteral("Raw.ListInstruments"), 1)) {
        for (KxDataSet* set = GetNextDataSet(1, -1); set; set = GetNextDataSet(0, -1))
            if (const KxInstrument* record = InstrumentOf(set))
                record->Report(reports, -1);
    }
    if (!reports.GotListValues(0)) {
        reports.OutputList(0);
        return;
    }
    reports.OutputList(1);
    if (!used)
        reports.ShowListReport();
}

int KxInstruments::AddDataSet(KxDataSet* set)
{
    if (const KxInstrument* record = InstrumentOf(set); record && record->GetNumber() > m_maxNumber)
        m_maxNumber = record->GetNumber();
    return KxData::AddDataSet(set);
}

void KxInstruments::DeleteData(void* data)
{
    delete static_cast<KxInstrument*>(data);
}

void* KxInstruments::CopyData(const void* data) const
{
    auto* copy = new KxInstrument(1);
    static_cast<const KxInstrument*>(data)->CopyTo(*copy);
    return copy;
}

int KxInstruments::CompareDataSet(const KxDataSet* a, const KxDataSet* b, int withData) const
{
    const KxInstrument* x = InstrumentOf(a);
    const KxInstrument* y = InstrumentOf(b);
    if (x && y)
        if (const int order = x->Compare(*y); order != 0)
            return order;
    if (a->GetScope() != b->GetScope())
        return a->GetScope() < b->GetScope() ? -1 : 1;
    return withData ? CompareData(a->GetData(), b->GetData()) : 0;
}

int KxInstruments::CompareData(const void* a, const void* b) const
{
    return static_cast<const KxInstrument*>(a)->Compare(*static_cast<const KxInstrument*>(b));
}

int KxInstruments::LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line)
{
    QString text;
    for (; file.Read(text, static_cast<uint64_t>(line), 0) >= 0;) {
        ++line;
        if (text.isEmpty() || text.startsWith(u'!'))
            continue;
        auto record = std::make_unique<KxInstrument>(0);
        record->ParseRecord(text);
        set->SetName(record->GetKey());
        set->SetData(record.release());
        return 1;
    }
    line = -1;
    return 0;
}

void KxInstruments::SaveDataSet(KxFile& file, const KxDataSet* set)
{
    if (const KxInstrument* record = InstrumentOf(set))
        file.Write(record->FormatRecord());
}

void KxInstruments::SaveComment(KxFile& file, int)
{
    const QString dashes = u'!' + QString(98, u'-');
    const QStringList parts = kxtachy::Text(21758).split(u'^');
    file.Write(dashes);
    for (int i = 0; i < parts.size(); ++i) {
        if (i == 3)
            file.Write(dashes);
        file.Write(parts[i]);
    }
}
