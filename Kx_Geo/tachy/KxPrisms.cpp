/*
 * Keeps the table of prisms on top of KxRecordTable, keyed by the two-digit number alone, and
 * supplies values in millimetres to callers and reports. Loading always adds a number 0, which
 * GetPrism falls back on and SaveRecord leaves out. The subtense bar is separate: its length and
 * eccentricity come from the settings, not from the table.
 */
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

KxPrisms::KxPrisms(int load) : KxRecordTable({.fileName = QStringLiteral("PRISMA.DAT")})
{
    if (load)
        LoadPrisms();
}

QString KxPrisms::KeyOf(int number)
{
    // Number 4 gives "04" and the fallback record "00".
    return kxw::Format(QStringLiteral("%02d"), number);
}

void KxPrisms::LoadPrisms()
{
    LoadData();
    AddRecord(std::make_unique<KxPrism>(), 0);
    // Must follow the adding of number 0, so that a freshly loaded table counts as unmodified.
    SetModified(0);
}

KxPrism* KxPrisms::GetPrism(int number)
{
    // An unknown number yields prism 0; the result is null only if that is missing as well.
    if (KxPrism* prism = RecordOf(GetDataSet(KeyOf(number), -1)))
        return prism;
    return RecordOf(GetDataSet(KeyOf(0), -1));
}

QString KxPrisms::GetPrismValues(int number, Values& out)
{
    // Cleared first, so that without a prism the caller gets zeros and an empty name.
    out = {};
    const KxPrism* prism = GetPrism(number);
    if (!prism)
        return QString();
    for (int i = 0; i < 4; ++i)
        out[i] = prism->GetValue(i) * 1000;
    // The fifth entry is the count for rods only; a single prism, stored as 0 or 1, gives 0.
    out[4] = prism->GetPrismCount() > 1 ? prism->GetPrismCount() : 0;
    return prism->GetName();
}

bool KxPrisms::IsPrismDefined(int number)
{
    // Asks for the key directly, because GetPrism would answer for an undefined number with prism
    // 0.
    return number == 0 || GetDataSet(KeyOf(number), -1) != nullptr;
}

void KxPrisms::ListPrisms(KxReports& reports, const KxIntArray* used)
{
    // Here an empty list means the whole table, just as a null pointer does; the instrument list
    // treats the two differently.
    const bool full = !used || used->GetSize() == 0;
    if (!full) {
        if (reports.LoadTemplate(QStringLiteral("Raw.UsedPrisms"), 0))
            for (int64_t i = 0; i < used->GetSize(); ++i)
                if (const KxPrism* prism = GetPrism(static_cast<int>(used->GetAt(i))))
                    prism->Report(reports, static_cast<int>(used->GetAt(i)));
    } else if (GetCount(1) > 0 && reports.LoadTemplate(QStringLiteral("Raw.ListPrisms"), 1)) {
        ForEachVisible([&reports](const KxPrism& prism) { prism.Report(reports, prism.GetNumber()); });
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
    // Used as they stand when persistence is absent or a key is missing or blank; each key falls
    // back on its own.
    QString length = QStringLiteral("2.0000");
    QString eccent = QStringLiteral("0.0");
    if (KxPersistence* persist = KxServices::IsInstalled() ? KxServices::Get().GetPersist() : nullptr) {
        QString stored;
        if (persist->LoadKey(2, QStringLiteral("SubtenseBar"), QStringLiteral("LENGTH"), &stored) &&
            !stored.trimmed().isEmpty())
            length = stored;
        // Keeps the length text from being taken for the eccentricity.
        stored.clear();
        if (persist->LoadKey(2, QStringLiteral("SubtenseBar"), QStringLiteral("ECCENT"), &stored) &&
            !stored.trimmed().isEmpty())
            eccent = stored;
    }
    // The eccentricity is stored a thousand times larger than it is returned, so "1.5" gives
    // 0.0015; the length is passed on as stored.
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

KxPrism* KxPrisms::CopyRecord(const KxPrism& prism) const
{
    auto* copy = new KxPrism;
    copy->Copy(prism);
    return copy;
}

std::unique_ptr<KxPrism> KxPrisms::ReadRecord(const QString& line, int)
{
    auto prism = std::make_unique<KxPrism>();
    prism->ParseRecord(line);
    return prism;
}

void KxPrisms::SaveRecord(KxFile& file, KxPrism& prism)
{
    // LoadPrisms creates number 0 anew at each load, so a written one would come back as a second
    // record.
    if (prism.GetNumber() != 0)
        file.Write(prism.FormatRecord());
}

void KxPrisms::SaveComment(KxFile& file, int)
{
    // One text holds all parts of the comment head, divided by "^".
    WriteCommentHead(file, 79, kxtachy::Text(21805).split(u'^'), {0, 5}, true);
}
