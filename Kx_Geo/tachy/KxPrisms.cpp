#include "tachy/KxPrisms.h"

#include "app/KxReports.h"
#include "files/KxFile.h"
#include "files/KxPersistence.h"
#include "platform/KxFormat.h"
#include "tachy/KxTachyTexts.h"
#include "utilities/KxArrays.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <memory>

namespace
{
KxPrism* PrismOf(const KxDataSet* set)
{
    return set ? static_cast<KxPrism*>(set->GetData()) : nullptr;
}
} // namespace

KxPrisms::KxPrisms(int load)
{
    SetScopes(kScopes);
    SetWrite(kScopes);
    if (KxServices::IsInstalled())
        SetFileNames(QStringLiteral("PRISMA.DAT"), 1, 0);
    if (load)
        LoadPrisms();
}

KxPrisms::~KxPrisms()
{
    CleanUp(1);
}

QString KxPrisms::KeyOf(int number)
{
    return kxw::Format(QStringLiteral("%02d"), number);
}

void KxPrisms::LoadPrisms()
{
    LoadData();
    auto standard = std::make_unique<KxPrism>();
    if (AddDataSet(KeyOf(0), 0, standard.get(), 1))
        standard.release();
    SetModified(0);
}

KxPrism* KxPrisms::GetPrism(int number)
{
    if (KxPrism* prism = PrismOf(GetDataSet(KeyOf(number), -1)))
        return prism;
    return PrismOf(GetDataSet(KeyOf(0), -1));
}

QString KxPrisms::GetPrismValues(int number, Values& out)
{
    out = {};
    const KxPrism* prism = GetPrism(number);
    if (!prism)
        return QString();
    for (int i = 0; i < 4; ++i)
        out[i] = prism->GetValue(i) * 1000;
    out[4] = prism->GetPrismCount() > 1 ? prism->GetPrismCount() : 0;
    return prism->GetName();
}

bool KxPrisms::IsPrismDefined(int number)
{
    return number == 0 || GetDataSet(KeyOf(number), -1) != nullptr;
}

void KxPrisms::ListPrisms(KxReports& reports, const KxIntArray* used)
{
    const bool full = !used || used->GetSize() == 0;
    if (!full) {
        if (reports.LoadTemplate(QStringLiteral("Raw.UsedPrisms"), 0))
            for (int64_t i = 0; i < used->GetSize(); ++i)
                if (const KxPrism* prism = GetPrism(static_cast<int>(used->GetAt(i))))
                    prism->Report(reports, static_cast<int>(used->GetAt(i)));
    } else if (GetCount(1) > 0 && reports.LoadTemplate(QStringLiteral("Raw.ListPrisms"), 1)) {
        for (KxDataSet* set = GetNextDataSet(1, -1); set; set = GetNextDataSet(0, -1))
            if (const KxPrism* prism = PrismOf(set))
                prism->Report(reports, prism->GetNumber());
    }
    if (!reports.GotListValues(0)) {
        reports.OutputList(0);
        return;
    }
    reports.OutputList(1);
    if (full)
        reports.ShowListReport();
}

std::array<double, 2> KxPrisms::GetSubtenseBar()
{
    QString length = QStringLiteral("2.0000");
    QString eccent = QStringLiteral("0.0");
    if (KxPersistence* persist = KxServices::IsInstalled() ? KxServices::Get().GetPersist() : nullptr) {
        QString stored;
        if (persist->LoadKey(2, QStringLiteral("SubtenseBar"), QStringLiteral("LENGTH"), &stored) &&
            !stored.trimmed().isEmpty())
            length = stored;
        stored.clear();
        if (persist->LoadKey(2, QStringLiteral("SubtenseBar"), QStringLiteral("ECCENT"), &stored) &&
            !stored.trimmed().isEmpty())
            eccent = stored;
    }
    return {GetDouble(length.trimmed(), 0, 0, 1), GetDouble(eccent.trimmed(), 0, 0, 1) / 1000};
}

void KxPrisms::ListSubtenseBar(KxReports& reports)
{
    if (reports.LoadTemplate(QStringLiteral("Raw.ListSubtenseBar"), 0)) {
        const std::array<double, 2> bar = GetSubtenseBar();
        reports.SetListValue(QStringLiteral("LENGTH"), bar[0]);
        reports.SetListValue(QStringLiteral("ADD"), bar[1] * 1000);
    }
    reports.OutputList(1);
}

int KxPrisms::AddDataSet(KxDataSet* set)
{
    if (const KxPrism* prism = PrismOf(set); prism && prism->GetNumber() > m_maxNumber)
        m_maxNumber = prism->GetNumber();
    return KxData::AddDataSet(set);
}

void KxPrisms::DeleteData(void* data)
{
    delete static_cast<KxPrism*>(data);
}

void* KxPrisms::CopyData(const void* data) const
{
    auto* copy = new KxPrism;
    copy->Copy(*static_cast<const KxPrism*>(data));
    return copy;
}

int KxPrisms::CompareData(const void* a, const void* b) const
{
    return static_cast<const KxPrism*>(a)->Compare(*static_cast<const KxPrism*>(b), GetIgnoreCase());
}

int KxPrisms::LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line)
{
    QString text;
    for (; file.Read(text, static_cast<uint64_t>(line), 0) >= 0;) {
        ++line;
        if (text.isEmpty() || text.startsWith(u'!'))
            continue;
        auto prism = std::make_unique<KxPrism>();
        prism->ParseRecord(text);
        set->SetName(KeyOf(prism->GetNumber()));
        set->SetData(prism.release());
        return 1;
    }
    line = -1;
    return 0;
}

void KxPrisms::SaveDataSet(KxFile& file, const KxDataSet* set)
{
    if (const KxPrism* prism = PrismOf(set); prism && prism->GetNumber() != 0)
        file.Write(prism->FormatRecord());
}

void KxPrisms::SaveComment(KxFile& file, int)
{
    const QString dashes = u'!' + QString(79, u'-');
    const QStringList lines = kxtachy::Text(21805).split(u'^');
    for (int i = 0; i < lines.size(); ++i) {
        if (i == 0 || i == 5)
            file.Write(dashes);
        file.Write(lines[i]);
    }
    file.Write(dashes);
}
