// KxRawData: polylines between the targets of the readings, built from the line codes of their line
// information by the line builders of the coordinate files, and written as a vertex file: per line a header
// record "L-000001" (numbered from 1) with the object type of its first vertex, then its vertices; a break in a
// line is a record without a name.

#include "tachy/KxRawData.h"

#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdType.h"
#include "tachy/KxRawStation.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QHash>

#include <algorithm>

namespace kxrawdatalines
{
constexpr int kVertexFileType = 7;
constexpr std::uint32_t kHeaderKind = 32;
constexpr std::uint32_t kVertexKind = 4;
constexpr std::uint32_t kBreakKind = 1;

/// The line mark of a reading in user slot 1 (and for point to point the name to connect to in slots 2 to 5).
/// `pku`: the object types that convert a field name given as the point to connect to into the name the
/// readings carry (null: no point-code conversion).
void MarkReading(KxPointArray& points, int64_t index, int method, const QString& text, const KxRawReading* previous,
                 QHash<QString, int64_t>& numbers, const std::vector<QString>& lineCodes, KxObjectTypes* pku)
{
    if (text.isEmpty())
        return;
    switch (method) {
    case 1: {
        // The previous reading's name was converted when it was read; only a name written in the code is not.
        const bool backward = text == u"-" || text == u"0";
        const QString target = backward ? (previous ? previous->Name16().trimmed() : QString()) : text.trimmed();
        char16_t name[KxStdFile::kNameLength];
        StrSet(name, KxStdFile::kNameLength);
        StrEntry(name, KxStdFile::kNameLength, target, 0, 0, 1, 0);
        if (pku && !backward && !target.isEmpty())
            pku->ConvertPointAndInfo(name, nullptr, 1);
        if (target.isEmpty() || points.GetIndex(name) < 0)
            return;
        std::int64_t bytes = 0;
        char16_t* buffer = points.GetUserBuff(index, 2, &bytes);
        std::copy(name, name + KxStdFile::kNameLength, buffer);
        points.SetUserData(index, 1, 1);
        return;
    }
    case 2: {
        // The position of the number in the order of first use, the same number for every reading that names it.
        const bool minus = text.startsWith(u'-');
        const QString number = minus ? text.mid(1) : text;
        const auto found = numbers.constFind(number);
        const std::int64_t position = found != numbers.constEnd() ? *found : *numbers.insert(number, numbers.size());
        points.SetUserData(index, static_cast<std::uint64_t>(minus ? ~position : position + 1), 1);
        return;
    }
    case 3:
        points.SetUserData(index, static_cast<std::uint64_t>(std::int64_t(KxStdFile::TransformLinecode(text, lineCodes))),
                           1);
        return;
    default: {
        const QString word = StrPart(text.trimmed(), 0, u' ');
        const bool minus = word.startsWith(u'-') || word.endsWith(u'-');
        points.SetUserData(index, static_cast<std::uint64_t>(minus ? std::int64_t(-1) : std::int64_t(1)), 1);
        return;
    }
    }
}

/// Every reading of every station as a point of the store, with its line mark; false when the user stopped
/// (progress 0 to 100 by stations). The store is put in name order only for point to point, the one method that
/// looks points up by their names; the others take the readings by their place in the store.
bool AddReadings(KxPointArray& points, const std::vector<std::unique_ptr<KxRawStation>>& stations, int method,
                 const std::vector<QString>& lineCodes, KxObjectTypes* pku, KxFeedback& feedback)
{
    points.InitFastLoad();
    std::vector<std::pair<int64_t, const KxRawReading*>> added;
    size_t readings = 0;
    for (const auto& station : stations)
        readings += static_cast<size_t>(station->GetReadingCount());
    added.reserve(readings);
    for (size_t s = 0; s < stations.size(); ++s) {
        if (!feedback.Progress(100.0 * static_cast<double>(s) / static_cast<double>(stations.size())))
            return false;
        KxRawStation& station = *stations[s];
        for (int64_t i = 0; i < station.GetReadingCount(); ++i) {
            const KxRawReading* r = station.GetReadingPtr(i);
            tag_OBJINFO info;
            KxObjectTypes::LineInfoToObjInfo(&info, r->lineinfo);
            const double at = static_cast<double>(i);
            // The store takes the 16 name characters before the set character.
            const int64_t index =
                points.AddPoint(reinterpret_cast<const char16_t*>(r->name.utf16()), at, at, at, 7, &info, nullptr);
            if (index >= 0)
                added.emplace_back(index, r);
        }
    }
    if (method == 1)
        points.SortNames();
    // Each reading with a line code gets user slots of its own: their rows are made at their number.
    const auto coded = std::count_if(added.begin(), added.end(),
                                     [](const auto& entry) { return !entry.second->lineinfo.lineCode.isEmpty(); });
    points.ReserveSlotRows(static_cast<int64_t>(coded));
    QHash<QString, int64_t> numbers;
    const KxRawReading* previous = nullptr;
    for (const auto& [index, r] : added) {
        MarkReading(points, index, method, r->lineinfo.lineCode, previous, numbers, lineCodes, pku);
        previous = r;
    }
    return true;
}

void BuildLines(KxPointArray& points, KxStdFile::LineList& lines, int method, int equal, int divide)
{
    if (method == 3)
        KxStdFile::MakeLinesFromCode(&points, &lines, equal, divide);
    else if (method == 1)
        KxStdFile::MakeLinesFromPoints(&points, &lines, divide);
    else if (method == 2)
        KxStdFile::MakeLinesFromNumber(&points, &lines, equal, divide);
    else
        KxStdFile::MakeLinesFromPtCode(&points, &lines, equal, divide, method == 4 ? 1 : 0);
}

/// Writes one line; a line of fewer than two vertices counts as written. false when a write failed.
bool WriteLine(KxStdFile& file, const KxPointArray& points, const KxIntArray& line, int64_t number)
{
    if (line.GetSize() < 2)
        return true;
    QString header = QStringLiteral("L-*****#").rightJustified(KxStdFile::kNameLength, u' ');
    SetInt(number, header, KxStdFile::kNameLength - 6, 6);
    tagPTITEM first;
    points.GetPoint(line.GetAt(0), &first);
    tag_OBJINFO headerInfo;
    headerInfo.pObjType = first.info.pObjType;
    if (!file.Write(reinterpret_cast<const char16_t*>(header.utf16()), 0, 0, 0, kHeaderKind, &headerInfo, nullptr))
        return false;
    char16_t blank[KxStdFile::kNameLength];
    StrSet(blank, KxStdFile::kNameLength);
    for (int64_t i = 0; i < line.GetSize(); ++i) {
        const int64_t index = line.GetAt(i);
        if (index < 0) {
            const tag_OBJINFO none;
            if (!file.Write(blank, 0.0001, 0, 0, kBreakKind, &none, nullptr))
                return false;
            continue;
        }
        tagPTITEM item;
        points.GetPoint(index, &item);
        if (!file.Write(item.name, 0, 0, 0, kVertexKind, &item.info, nullptr))
            return false;
    }
    return true;
}
} // namespace kxrawdatalines

int KxRawData::MakeLines(int method, int equalTypesOnly, int breakAtTypeChange, const QString& fileName,
                         int openMode, const std::vector<QString>& lineCodes, KxCoreServices& core)
{
    using namespace kxrawdatalines;
    if (m_stations.empty())
        return 1;
    if (!core.GetObjectTypes() || !core.GetStdType())
        return 0;
    // Appended without merging (readings of one target stay apart), then sorted once for the name lookups.
    KxPointArray points(1000, 0);
    points.SetFeedback(&m_feedback);
    KxObjectTypes* pku = m_pkuMethod != 0 ? core.GetObjectTypes() : nullptr;
    if (!AddReadings(points, m_stations, method, lineCodes, pku, m_feedback))
        return 0;
    std::unique_ptr<KxStdFile> file = core.GetStdType()->CreateStdFile(fileName, kVertexFileType, nullptr, 1,
                                                                        m_feedback);
    if (!file)
        return 0;
    file->SetFeedback(&m_feedback);
    // The questions of the file layer beneath (a write error: try again?) go to the same feedback.
    static_cast<KxFile&>(*file).SetFeedback(&m_feedback);
    // Written in one go: the records reach the disk in blocks, and a write error shows at the record or at the
    // Close that writes the last block.
    file->SetWriteBuffered(true);
    if (!file->Open(fileName, openMode))
        return 0;
    file->SetComment(QString(), 0, 0);
    KxStdFile::LineList lines;
    if (points.GetCount() > 1 && method != 0)
        BuildLines(points, lines, method, equalTypesOnly, breakAtTypeChange);
    bool firstWritten = !lines.empty();
    for (size_t i = 0; i < lines.size(); ++i)
        if (!WriteLine(*file, points, *lines[i], static_cast<int64_t>(i) + 1)) {
            firstWritten = firstWritten && i > 0;
            break;
        }
    KxStdFile::ReleaseLines(&lines);
    if (!file->Close(1))
        return 0;
    if (!firstWritten)
        m_feedback.Ask(kxtachy::RawModule(), 21870, 1050, 1, 24150u);
    return 1;
}
