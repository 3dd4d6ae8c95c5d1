#include "sheet/KxProfLayoutFile.h"

#include "api/KxProfParam.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "files/KxFile.h"
#include "objects/KxLayer.h"
#include "platform/KxFormat.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxLayerVisibility.h"
#include "sheet/KxParamTexts.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <array>

namespace kxproflayoutfile
{
constexpr unsigned kBandsHead = 11853;      ///< "! Parameterdatei ... mit %d Horizontbändern."
constexpr unsigned kProfileComment = 11854; ///< "! Profilparameter 25-60 ..."
constexpr unsigned kBandComment = 11855;    ///< "! Parameter 1-46 der Horizonte i=1...%d ..."
constexpr unsigned kSectionComment = 11856; ///< 11856 to 11858: the comments of the three sections
constexpr unsigned kMarkers = 11800;        ///< ".:Q"
constexpr unsigned kProfileLayer = 11820;   ///< "PROFILE"

QString DashLine()
{
    return u'!' + QString(85, u'-');
}

QString Markers()
{
    const QString markers = kxparamtexts::Text(kMarkers);
    return markers.size() == 3 ? markers : QStringLiteral(".:Q");
}

QString ProfileLayer()
{
    const QString name = kxparamtexts::Text(kProfileLayer);
    return name.isEmpty() ? QStringLiteral("PROFILE") : name;
}

bool WriteBlock(KxFile& file, const QString& comment)
{
    return file.Write(DashLine()) && file.Write(comment) && file.Write(DashLine());
}

bool WriteHead(KxFile& file, int bands, const QString& commentLine)
{
    return file.Write(DashLine()) && file.Write(QStringLiteral("! ") + commentLine) &&
           file.Write(kxw::Format(kxparamtexts::Text(kBandsHead), bands)) && file.Write(DashLine()) &&
           file.Write(QStringLiteral("R0|V1.0")) && WriteBlock(file, kxparamtexts::Text(kProfileComment));
}

/// The records of one set (band: that band of set 1) in item order. They go to the file as one block of lines, each
/// record without its trailing blanks and ended by CR LF as the file (opened with line end 13) ends a line it is
/// given: the same bytes as a write per record, without the file's work per write for each of up to 99 records.
bool WriteRecords(KxFile& file, const KxProfParam& layout, int set, int band)
{
    const int count = set == KxProfParam::kProfilePlot ? KxProfParam::kProfileItems
                      : set == KxProfParam::kBands     ? KxProfParam::kBandItems
                                                       : KxProfParam::kAxisItems;
    QString block;
    for (int item = 0; item < count; ++item) {
        const QString record = layout.FormatItem(set, item, band);
        if (record.isEmpty()) continue;
        if (!block.isEmpty()) block.append(u"\r\n");
        qsizetype length = record.size();
        while (length > 0 && record[length - 1] == u' ')
            --length;
        block.append(QStringView(record).left(length));
    }
    return block.isEmpty() || file.Write(block);
}

bool WriteBands(KxFile& file, const KxProfParam& layout, int bands)
{
    for (int band = 0; band < bands; ++band) {
        if (band == 0 && !WriteBlock(file, kxw::Format(kxparamtexts::Text(kBandComment), bands))) return false;
        if (!WriteRecords(file, layout, KxProfParam::kBands, band)) return false;
    }
    return true;
}

double Item(const KxProfParam& layout, int item)
{
    double value = 0.0;
    layout.GetValue(KxProfParam::kAxisPlot, item, value);
    return value;
}

/// The height of the alignment bands drawn below the profile: R72 with R71, R86 with R85 and again with R98.
double AxisBandsHeight(const KxProfParam& layout)
{
    double height = 0.0;
    if (Item(layout, 70) != 0.0) height += Item(layout, 71);
    if (Item(layout, 84) != 0.0) height += Item(layout, 85);
    if (Item(layout, 97) != 0.0) height += Item(layout, 85);
    return height;
}

/// Copies of the elements not on "PROFILE", moved by dy, as one list; null for none.
tagDRAWDESC* UserElements(const tagDRAWDESC* head, double dy, bool& complete)
{
    const QString profile = ProfileLayer();
    tagDRAWDESC* first = nullptr;
    tagDRAWDESC* last = nullptr;
    complete = true;
    for (const tagDRAWDESC* e = head; e; e = e->pNext) {
        if (e->pLayer && e->pLayer->GetName().compare(profile, Qt::CaseInsensitive) == 0) continue;
        tagDRAWDESC* copy = KxDrawBase::CopyElement(e, 0);
        if (!copy) {
            complete = false;
            break;
        }
        if (dy != 0.0) KxDrawBase::ShiftElement(copy, 0.0, dy, 0.0, 1, 0);
        copy->pNext = nullptr;
        copy->pPrev = last;
        (last ? last->pNext : first) = copy;
        last = copy;
    }
    return first;
}

bool WriteSection(KxFile& file, int section, const tagDRAWDESC* head, double dy, const KxProfParam* axisRecords,
                  KxFeedback& feedback)
{
    if (!WriteBlock(file, kxparamtexts::Text(kSectionComment + static_cast<unsigned>(section))) ||
        !file.Write(QString(Markers()[section])))
        return false;
    if (axisRecords && !WriteRecords(file, *axisRecords, KxProfParam::kAxisPlot, 0)) return false;
    bool complete = true;
    tagDRAWDESC* copies = UserElements(head, dy, complete);
    const bool written =
        complete && (!copies || KxDrawBase::SaveMetaFile(&file, copies, nullptr, 1.0, 1, 0, 0, 0, feedback) != 0);
    KxDrawBase::DeleteDrawItems(copies, 0);
    return written;
}

/// Line is read from a text stream for the band counters (they only look at record names).
template <typename Count> int CountIn(const QString& fileName, Count count)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || file.size() == 0) return 0;
    QTextStream in(&file);
    int highest = 1;
    QString line;
    while (in.readLineInto(&line))
        highest = std::max(highest, count(line));
    return highest;
}
} // namespace kxproflayoutfile

int KxProfLayoutFile::Write(const QString& fileName, const KxDrawSheet& sheet, const KxProfParam& layout,
                            const tagDRAWDESC* listA, const tagDRAWDESC* listB, unsigned layoutType,
                            const QString& commentLine, KxFeedback& feedback)
{
    using namespace kxproflayoutfile;
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(fileName, 4, 13, 26)) {
        file.SetFeedback(nullptr);
        return 0;
    }
    file.SetEncoding(1);
    // A layout is written in one go, some thousand short lines: they go to the file in blocks, and a write that
    // fails shows at the block or at Close, which then keeps the old file.
    file.SetWriteBuffered(true);
    const int bands = layout.GetBands(KxProfParam::kBands);
    int axisOptions = 0;
    layout.GetValue(KxProfParam::kProfilePlot, 0, axisOptions);
    const bool axisDrawn = (axisOptions & 1) != 0;
    const double dy = axisDrawn ? -AxisBandsHeight(layout) : 0.0;
    std::array<const tagDRAWDESC*, 3> sections = {listA, listB, sheet.GetElements()};
    if (layoutType == KxProfParam::kLineSection) sections = {sheet.GetElements(), listA, listB};
    if (layoutType == KxProfParam::kLongSection) sections = {listA, sheet.GetElements(), listB};
    bool written = WriteHead(file, bands, commentLine) && WriteRecords(file, layout, KxProfParam::kProfilePlot, 0) &&
                   WriteBands(file, layout, bands);
    for (int section = 0; written && section < 3; ++section) {
        const KxProfParam* axisRecords = section == 1 && axisDrawn ? &layout : nullptr;
        written = WriteSection(file, section, sections[static_cast<std::size_t>(section)], dy, axisRecords, feedback);
    }
    // A failed write leaves the new content beside the target, and Close keeps the old file.
    const bool closed = file.Close(1) != 0;
    file.SetFeedback(nullptr);
    return written && closed ? 1 : 0;
}

int KxProfLayoutFile::ParseBandRecord(const QString& text, int loaderForm, int* band, int* item)
{
    *band = 0;
    *item = 0;
    // The counters ask this of every line of a file: the parts are read in place.
    const QStringView line(text);
    if (line.size() < 2 || line[0].toUpper() != u'R') return 0;
    const qsizetype bars = line.count(u'|');
    if (bars == 1) {
        if (line[1].toUpper() != u'H') return 0;
        const qsizetype dash = line.indexOf(u'-');
        const qsizetype bar = line.indexOf(u'|');
        if (dash < 2 || dash > bar) return 0;
        *band = line.mid(2, dash - 2).toInt();
        *item = line.mid(dash + 1, bar - dash - 1).toInt();
    } else if (bars == 0 && loaderForm) {
        if (line.size() <= 3) return 0;
        const int number = line.mid(1, 3).toInt();
        if (number <= 100) return 0;
        *band = number / 100;
        *item = number % 100;
    } else if (bars == 0) {
        *band = line.mid(1, 1).toInt();
        *item = line.mid(2, 2).toInt();
    }
    return *band >= 1 && *band <= KxProfParam::kMaxBands && *item >= 1 && *item <= KxProfParam::kBandItems ? 1 : 0;
}

int KxProfLayoutFile::CountBands(const QString& fileName)
{
    return kxproflayoutfile::CountIn(fileName, [](const QString& line) {
        int band = 0, item = 0;
        return ParseBandRecord(line, 0, &band, &item) ? band : 0;
    });
}

int KxProfLayoutFile::CountBandsOfLoader(const QString& fileName)
{
    return kxproflayoutfile::CountIn(fileName, [](const QString& line) {
        int band = 0, item = 0;
        return ParseBandRecord(line, 1, &band, &item) ? band : 0;
    });
}

KxProfLayoutFile::Sections KxProfLayoutFile::ScanSections(KxFile& file)
{
    const QString markers = kxproflayoutfile::Markers();
    std::int64_t marker[3] = {0, 0, 0};
    QString text;
    std::int64_t number = 1;
    for (; file.Read(text, static_cast<std::uint64_t>(number), 0) >= 0; ++number) {
        if (text.isEmpty()) continue;
        const qsizetype kind = markers.indexOf(text[0].toUpper());
        // A slope record of the additions begins with "q" as well: the cross-section marker stands alone.
        if (kind == 2 && text.trimmed().size() > 1) continue;
        if (kind >= 0) marker[kind] = number;
    }
    Sections sections;
    sections.lines = number - 1;
    for (int s = 0; s < 3; ++s) {
        const std::int64_t first = marker[s] > 0 ? marker[s] : 1;
        std::int64_t last = sections.lines;
        for (int other = 0; other < 3; ++other) {
            if (other != s && marker[other] > first) last = std::min(last, marker[other] - 1);
        }
        sections.first[s] = first;
        sections.last[s] = last;
    }
    return sections;
}

int KxProfLayoutFile::HideProfileLayer(KxLayers& layers, std::vector<int>& visibility)
{
    return KxLayerVisibility::ShowAllBut(layers, {kxproflayoutfile::ProfileLayer()}, visibility);
}

void KxProfLayoutFile::RestoreLayerVisibility(KxLayers& layers, const std::vector<int>& visibility)
{
    KxLayerVisibility::Restore(layers, visibility);
}
