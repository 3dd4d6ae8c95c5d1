// The native profile file ("6" file) of any bytes: read record by record; the records of its lines that are no
// comment and not empty are written into a new profile file, which reads back to as many records of the same
// names (up to a zero character in the name, where the line ends for reader and writer; the new file is written in
// the ANSI code page, which carries a character it lacks as "#") and validities - but for a point record of
// validity 1, which the file writes with the digit "0" and which therefore reads back with validity 0.
#include "KxFuzzHost.h"
#include "points/KxCoorRecord.h"
#include "stdfile/KxProfileFile.h"
#include "utilities/KxCodePages.h"

#include <QFileInfo>
#include <QString>
#include <vector>

namespace
{
/// The records of the lines of the file that are no comment and not empty, in file order.
std::vector<KxCoorRecord> ProfileFuzzRecords(const QString& path, size_t size)
{
    std::vector<KxCoorRecord> records;
    KxProfileFile file;
    file.SetShowDialog(0);
    if (!file.Open(path, 1))
        return records;
    for (std::int64_t line = 1;; ++line) {
        KxCoorRecord record;
        if (file.ReadRecord(line, record, 1) < 0)
            break;
        kxfuzz::Require(line <= static_cast<std::int64_t>(size) + 1, "more records than bytes");
        if (!(file.GetLineFlags(line) & (KxStdFile::kLineComment | KxStdFile::kLineEmpty)))
            records.push_back(record);
    }
    file.Close(1);
    return records;
}

/// The name field as the written line holds it: the reader takes the values only up to the line's first zero
/// character and the writer ends a name there, so the columns behind it are blanks (the file cannot carry them);
/// the characters before it as the ANSI code page of the new file carries them (an input read as UTF-8 may hold
/// any).
QString ProfileFuzzName(const KxCoorRecord& record)
{
    QString name = QString::fromUtf16(record.name, KxStdFile::kNameLength);
    const qsizetype zero = name.indexOf(QChar(0));
    if (zero >= 0) name.replace(zero, name.size() - zero, QString(name.size() - zero, u' '));
    for (QChar& c : name)
        c = QChar(GetGenericChar(GetAnsiChar(c.unicode())));
    return name;
}

std::uint32_t ProfileFuzzValidityWritten(std::uint32_t validity)
{
    return validity == 1 ? 0 : validity;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.6"));
    const std::vector<KxCoorRecord> records = ProfileFuzzRecords(path, size);
    if (records.empty()) {
        host.ForgetReports();
        return 0;
    }
    const QString copy = host.EmptyFolder(QStringLiteral("profile")) + QStringLiteral("/copy.6");
    {
        KxProfileFile out;
        out.SetShowDialog(0);
        kxfuzz::Require(out.Open(copy, 4) == 1, "profile file not opened for writing");
        for (const KxCoorRecord& r : records)
            out.Write(r.name, r.x, r.y, r.z, r.validity, &r.info, &r.text);
        out.Close(1);
    }
    const std::vector<KxCoorRecord> again = ProfileFuzzRecords(copy, static_cast<size_t>(QFileInfo(copy).size()));
    kxfuzz::Require(again.size() == records.size(), "the written file holds every record");
    for (size_t i = 0; i < records.size(); ++i) {
        kxfuzz::Require(ProfileFuzzName(again[i]) == ProfileFuzzName(records[i]), "a written record keeps its name");
        kxfuzz::Require(again[i].validity == ProfileFuzzValidityWritten(records[i].validity),
                        "a written record keeps its validity");
    }
    host.ForgetReports();
    return 0;
}
