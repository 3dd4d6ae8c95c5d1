#pragma once
// Reading a REB 048 or 049 name list of any bytes: the polylines come numbered POL_0001, POL_0002, ... with names
// that are never blank, and what was read, written again and read back gives the same records - except where 048's
// continuation rule joins a polyline to a full record before it that ends with its first name. The copy is written in
// the ANSI code page, which carries a character it lacks as "#" (an input behind a UTF-8 mark may hold any, and a
// broken UTF-8 sequence reads as U+FFFD): the names read back as that code page carries them.

#include "KxFuzzHost.h"
#include "reb/KxRebNameListFile.h"
#include "utilities/KxCodePages.h"

#include <QStringList>
#include <cstdint>
#include <memory>

namespace kxfuzznamelist
{
/// The records of the file as "S" before a start record's name and "V" before a vertex name (a name may begin with
/// any character, so a bracket around start names made a vertex "[A" look like one); checks the numbering and the
/// names on the way.
inline QStringList ReadList(KxRebNameListFile& file, const QString& path)
{
    QStringList records;
    file.SetShowDialog(0);
    if (!file.Open(path, 1)) return records;
    char16_t name[KxStdFile::kNameLength];
    int polylines = 0;
    for (std::int64_t record = 1;; ++record) {
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        if (file.Read(name, &validity, record, &x, &y, &z, nullptr, nullptr) < 0) break;
        const QString text = QString::fromUtf16(name, KxStdFile::kNameLength).trimmed();
        if (validity == 0x20) {
            kxfuzz::Require(text == QStringLiteral("POL_%1").arg(++polylines, 4, 10, QLatin1Char('0')),
                            "polylines are numbered in order");
            records << u'S' + text;
            continue;
        }
        kxfuzz::Require(validity == 4 && !text.isEmpty(), "a vertex is a name without position");
        records << u'V' + text;
    }
    file.Close(1);
    return records;
}

/// The records as the ANSI code page of the copy carries their names: a character each, one for a surrogate pair.
inline QStringList AsCodePage(QStringList records)
{
    for (QString& record : records) {
        QString held;
        for (qsizetype k = 0; k < record.size(); ++k) {
            const bool pair = record[k].isHighSurrogate() && k + 1 < record.size() && record[k + 1].isLowSurrogate();
            const char16_t c = pair ? char16_t(QChar::ReplacementCharacter) : record[k].unicode();
            held += QChar(GetGenericChar(GetAnsiChar(c)));
            k += pair ? 1 : 0;
        }
        record = held;
    }
    return records;
}

/// Reads the input, writes what it read into another file and reads that; with `exact` both readings must agree.
template <class Make>
void CheckRoundTrip(const uint8_t* data, size_t size, const QString& name, bool exact, Make make)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, name);
    std::unique_ptr<KxRebNameListFile> in = make();
    const QStringList first = ReadList(*in, path);
    std::unique_ptr<KxRebNameListFile> out = make();
    out->SetShowDialog(0);
    // The copy replaces a file that holds a polyline already: a save must leave nothing of what the file held.
    static constexpr char kOld[] = "48     10         OLD\r\n49     10  1     OLD\r\n";
    const QString again = host.WriteInput(reinterpret_cast<const uint8_t*>(kOld), sizeof kOld - 1,
                                          name + QStringLiteral(".out"));
    kxfuzz::Require(out->Open(again, 4) == 1, "the copy opens");
    for (const QString& record : first) {
        const bool start = record.startsWith(u'S');
        const QString text = record.mid(1).rightJustified(16);
        out->Write(reinterpret_cast<const char16_t*>(text.utf16()), 0, 0, 0, start ? 0x20u : 4u, nullptr, nullptr);
    }
    if (out->Close() == 1 && exact) {
        std::unique_ptr<KxRebNameListFile> back = make();
        kxfuzz::Require(ReadList(*back, again) == AsCodePage(first), "written polylines read back the same");
    }
    host.ForgetReports();
}
} // namespace kxfuzznamelist
