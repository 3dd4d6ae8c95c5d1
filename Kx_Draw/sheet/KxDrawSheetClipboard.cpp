// KxDrawSheet: the clipboard block of drawing elements - building it from the selection, checking a block that
// came from outside, and pasting it as one undo group.
//
// A block may come from another process: every count is checked against the bytes that hold it before it is
// used, and a block with one bad record is refused whole. Records follow each other without padding, so each
// is copied into an element block of its own before it is read.

#include "sheet/KxDrawSheet.h"

#include "geometry/KxPoint.h"
#include "sheet/KxDrawSheetTexts.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <cstring>

namespace kxsheetclip
{
/// Bytes of the header: the ten-character mark and the ten-character length field.
constexpr qsizetype kHeaderBytes = 40;
constexpr qsizetype kMarkChars = 10;
constexpr qsizetype kLengthChars = 10;
/// Characters of a name field behind a record.
constexpr std::uint64_t kNameFieldBytes = 512;

QString Mark(int global)
{
    return QStringLiteral("ORTELA-DE") + (global ? u'=' : u'-');
}

/// The slot `slot` of the record at `p` as a double, when the record's first `available` bytes hold it.
bool ReadSlot(const char* p, std::uint64_t available, std::int64_t slot, double* value)
{
    const std::uint64_t end = KxDrawDesc::kHeaderSize + 8 * static_cast<std::uint64_t>(slot + 1);
    if (slot < 0 || end > available) return false;
    std::memcpy(value, p + KxDrawDesc::kHeaderSize + 8 * slot, sizeof(double));
    return true;
}

/// A count slot: a whole number from 0 to `limit`.
bool ReadCount(const char* p, std::uint64_t available, std::int64_t slot, std::int64_t limit, std::int64_t* count)
{
    double value = 0.0;
    if (!ReadSlot(p, available, slot, &value)) return false;
    if (!(value >= 0.0 && value <= static_cast<double>(limit)) || value != std::floor(value)) return false;
    *count = static_cast<std::int64_t>(value);
    return true;
}

/// True when each of the arc triples (first vertex, last vertex, bulge) from `slot` on names vertices of the
/// line's `v` vertices.
bool ArcsWithin(const char* p, std::uint64_t available, std::int64_t slot, std::int64_t arcs, std::int64_t v)
{
    std::int64_t vertex = 0;
    for (std::int64_t i = 0; i < arcs; ++i) {
        if (!ReadCount(p, available, slot + 3 * i, v - 1, &vertex)) return false;
        if (!ReadCount(p, available, slot + 3 * i + 1, v - 1, &vertex)) return false;
    }
    return true;
}

/// True when a zero character ends the text of `chars` characters at byte `from` within `available` bytes.
bool TextEnds(const char* p, std::uint64_t available, std::uint64_t from, std::uint64_t chars)
{
    if (chars == 0 || from + 2 * chars > available) return false;
    for (std::uint64_t i = 0; i < chars; ++i) {
        char16_t c = 0;
        std::memcpy(&c, p + from + 2 * i, sizeof c);
        if (c == 0) return true;
    }
    return false;
}

/// Size of a polyline or area record, 0 when its counts do not fit.
std::uint64_t LineRecordSize(const char* p, std::uint64_t available, std::uint32_t type, std::int64_t v)
{
    using namespace KxDrawDesc;
    const auto limit = static_cast<std::int64_t>(available / 8);
    std::int64_t arcs = 0;
    std::int64_t texts = 0;
    if (v < 1 || !ReadCount(p, available, BulgeCountSlot(type, v), limit, &arcs)) return 0;
    if (!ReadCount(p, available, TextCountSlot(type, v, arcs), 2 * limit, &texts)) return 0;
    if (!ArcsWithin(p, available, BulgeCountSlot(type, v) + 1, arcs, v)) return 0;
    const auto size = static_cast<std::uint64_t>(kHeaderSize + LineBodySize(type, v, arcs, texts));
    if (size > available) return 0;
    const std::uint64_t textStart = kHeaderSize + 8 * static_cast<std::uint64_t>(TextCountSlot(type, v, arcs) + 1);
    return texts == 0 || TextEnds(p, available, textStart, static_cast<std::uint64_t>(texts)) ? size : 0;
}

/// Size of a slope record, 0 when its layout slots do not agree with its counts.
std::uint64_t SlopeRecordSize(const char* p, std::uint64_t available, std::int64_t v1)
{
    using namespace KxDrawDesc;
    const auto limit = static_cast<std::int64_t>(available / 8);
    std::int64_t i2 = 0;
    std::int64_t ih = 0;
    std::int64_t b1 = 0;
    std::int64_t v2 = 0;
    std::int64_t b2 = 0;
    std::int64_t hatches = 0;
    if (v1 < 1 || !ReadCount(p, available, kSlopeI2Slot, limit, &i2) ||
        !ReadCount(p, available, kSlopeIHSlot, limit, &ih))
        return 0;
    // A slope whose arcs an unequal scaling dropped keeps its layout: the places may lie beyond the counts.
    if (!ReadCount(p, available, kSlopeLine1 + 3 * v1, limit, &b1) || i2 < SlopeI2(v1, b1)) return 0;
    if (!ReadCount(p, available, i2, limit, &v2) || v2 < 1) return 0;
    if (!ReadCount(p, available, i2 + 1 + 3 * v2, limit, &b2) || ih < SlopeIH(i2, v2, b2)) return 0;
    if (!ReadCount(p, available, ih, limit, &hatches)) return 0;
    if (!ArcsWithin(p, available, kSlopeLine1 + 3 * v1 + 1, b1, v1)) return 0;
    if (!ArcsWithin(p, available, i2 + 2 + 3 * v2, b2, v2)) return 0;
    const auto size = static_cast<std::uint64_t>(56 + 8 * (ih + 6 * hatches));
    return size <= available ? size : 0;
}

/// Size of the element part of the record at `p`, 0 when the record is not one that a block may carry.
std::uint64_t RecordSize(const char* p, std::uint64_t available)
{
    using namespace KxDrawDesc;
    if (available < kHeaderSize) return 0;
    tagDRAWDESC header;
    std::memcpy(static_cast<void*>(&header), p, kHeaderSize);
    switch (header.nType) {
    case kDrawSymbol: {
        const std::uint64_t textStart = kHeaderSize + 8 * kSymbolSlots;
        return TextEnds(p, available, textStart, header.nInfo) ? textStart + 2 * std::uint64_t(header.nInfo) : 0;
    }
    case kDrawText:
    case kDrawImage: {
        const std::uint64_t textStart = kHeaderSize + 8 * (header.nType == kDrawText ? kTextSlots : kImageSlots);
        if (textStart > available) return 0;
        const std::uint64_t chars = (available - textStart) / 2;
        if (!TextEnds(p, available, textStart, chars)) return 0;
        // The characters up to and with the terminator.
        std::uint64_t stored = 0;
        for (char16_t c = 1; c != 0; ++stored)
            std::memcpy(&c, p + textStart + 2 * stored, sizeof c);
        return textStart + 2 * stored;
    }
    case kDrawPolyline:
    case kDrawArea:
        return LineRecordSize(p, available, header.nType, header.nInfo & kVertexMask);
    case kDrawSlope:
        return SlopeRecordSize(p, available, header.nInfo);
    default:
        return 0;
    }
}

/// Bytes of the name fields behind a record of the type.
std::uint64_t NameFieldBytes(std::uint32_t type)
{
    if (type == kDrawArea) return 3 * kNameFieldBytes;
    return type == kDrawPolyline || type == kDrawSymbol ? 2 * kNameFieldBytes : kNameFieldBytes;
}

/// The total length L of a block of the form, -1 when its header is not one.
std::int64_t BlockLength(const QByteArray& block, int global)
{
    if (block.size() < kHeaderBytes) return -1;
    const QString header = QString::fromUtf16(reinterpret_cast<const char16_t*>(block.constData()),
                                              kMarkChars + kLengthChars);
    if (!header.startsWith(Mark(global))) return -1;
    int error = 0;
    const QString field = header.mid(kMarkChars);
    const std::int64_t length = GetInt(field, 0, kLengthChars, &error);
    // Only blanks and digits: a sign or another character is no length this block wrote.
    for (QChar c : field)
        if (c != u' ' && !c.isDigit()) return -1;
    if (error != 0 || length < kHeaderBytes || length > block.size()) return -1;
    return length;
}

/// Every point of an element that counts for placing it: the vertices of lines, the first border vertex of a
/// slope, the reference point of the other kinds.
template <class F> void ForEachPlacePoint(const tagDRAWDESC* e, F f)
{
    using namespace KxDrawDesc;
    const double* d = Slots(e);
    switch (e->nType) {
    case kDrawPolyline:
    case kDrawArea:
        for (std::int64_t i = 0, v = VertexCount(e); i < v; ++i)
            f(d[4 * i], d[4 * i + 1]);
        break;
    case kDrawSlope:
        f(d[kSlopeLine1], d[kSlopeLine1 + 1]);
        break;
    default:
        f(d[0], d[1]);
        break;
    }
}

/// The element part of each record of a checked block, each in a block of its own with its name fields.
std::vector<tagDRAWDESC*> ReadRecords(const QByteArray& block, std::int64_t length)
{
    std::vector<tagDRAWDESC*> records;
    for (std::int64_t at = kHeaderBytes; at < length;) {
        const char* p = block.constData() + at;
        const std::uint64_t size = RecordSize(p, static_cast<std::uint64_t>(length - at));
        std::uint32_t type = 0;
        std::memcpy(&type, p + offsetof(tagDRAWDESC, nType), sizeof type);
        const std::uint64_t whole = size + NameFieldBytes(type);
        tagDRAWDESC* record = KxDrawBase::AllocRecord(whole, false);
        if (!record) break;
        std::memcpy(static_cast<void*>(record), p, whole);
        records.push_back(record);
        at += static_cast<std::int64_t>(whole);
    }
    return records;
}

/// The statistics of the points of a block (plan units, the world sum in the block's own coordinates).
struct Placement
{
    KxPoint first{0.0, 0.0};
    KxPoint firstSum{0.0, 0.0};
    KxPoint worldSum{0.0, 0.0};
    std::int64_t records = 0;
    std::int64_t inside = 0;
    std::int64_t total = 0;
};
} // namespace kxsheetclip

QByteArray KxDrawSheet::GetSelectedData(int global) const
{
    KxPoint probe;
    if (global && !PlanToUtm(0.0, 0.0, &probe.x, &probe.y)) return {};
    QByteArray records;
    // In drawing order: the selection is kept by address, which would paste in an order no one chose.
    for (const tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        if (e->nType == kDrawWMS || !m_setSelection.Contains(e)) continue;
        tagDRAWDESC* copy = ExpandItem(e);
        if (!copy) return {};
        if (global) PlanToUtm(copy, 0);
        records.append(reinterpret_cast<const char*>(copy), static_cast<qsizetype>(GetExpandSize(e)));
        FreeElement(copy);
    }
    if (records.isEmpty()) return {};
    QString header = kxsheetclip::Mark(global) + QString(kxsheetclip::kLengthChars, u'#');
    SetInt(kxsheetclip::kHeaderBytes + records.size(), header, kxsheetclip::kMarkChars, kxsheetclip::kLengthChars);
    QByteArray block(reinterpret_cast<const char*>(header.utf16()), 2 * header.size());
    block.append(records);
    block.append('\0');
    return block;
}

std::int64_t KxDrawSheet::CheckClipboardBlock(const QByteArray& block, int global)
{
    const std::int64_t length = kxsheetclip::BlockLength(block, global);
    if (length < 0) return -1;
    std::int64_t count = 0;
    for (std::int64_t at = kxsheetclip::kHeaderBytes; at < length; ++count) {
        const char* p = block.constData() + at;
        const auto available = static_cast<std::uint64_t>(length - at);
        const std::uint64_t size = kxsheetclip::RecordSize(p, available);
        if (size == 0) return -1;
        std::uint32_t type = 0;
        std::memcpy(&type, p + offsetof(tagDRAWDESC, nType), sizeof type);
        const std::uint64_t whole = size + kxsheetclip::NameFieldBytes(type);
        if (whole > available) return -1;
        at += static_cast<std::int64_t>(whole);
    }
    return count > 0 ? count : -1;
}

std::vector<tagDRAWDESC*> KxDrawSheet::ReadClipboardRecords(const QByteArray& block, int global)
{
    if (CheckClipboardBlock(block, global) < 0) return {};
    return kxsheetclip::ReadRecords(block, kxsheetclip::BlockLength(block, global));
}

int KxDrawSheet::PasteData(const QByteArray& block, const KxRect& view, int* moved, KxPoint* position, int global,
                           double x, double y, int mode, KxFeedback& feedback)
{
    if (moved) *moved = 0;
    if (IsLocked() || CheckClipboardBlock(block, global) < 0) return 0;
    KxPoint probe;
    if (global && !UtmToPlan(0.0, 0.0, &probe.x, &probe.y)) return 0;
    const std::vector<tagDRAWDESC*> records = ReadClipboardRecords(block, global);
    const auto release = [&records]() {
        for (tagDRAWDESC* record : records)
            FreeElement(record);
    };
    ClearSelection();
    kxsheetclip::Placement place;
    for (const tagDRAWDESC* record : records) {
        bool firstOfRecord = true;
        kxsheetclip::ForEachPlacePoint(record, [&](double px, double py) {
            place.worldSum = place.worldSum + KxPoint(px, py);
            KxPoint p(px, py);
            if (global) UtmToPlan(px, py, &p.x, &p.y);
            if (firstOfRecord) {
                if (place.records == 0) place.first = p;
                place.firstSum = place.firstSum + p;
                firstOfRecord = false;
            }
            place.inside += view.PtInRect(p) ? 1 : 0;
            ++place.total;
        });
        ++place.records;
    }
    int shift = 0;
    if (place.inside < place.total / 4 && mode != 2) {
        shift = 1;
        if (global) {
            const KxPoint mean(place.worldSum.x / place.total, place.worldSum.y / place.total);
            const std::int64_t answer =
                feedback.Ask(kxsheet::kModule, kxsheet::kEditHelp, kxsheet::kPasteGlobalPicture, 0,
                             kxsheet::Text(kxsheet::kPasteGlobalQuestion), mean.x, mean.y);
            if (answer == 1) {
                shift = 0;
            } else if (answer != -2) {
                release();
                return 0;
            }
        }
    }
    KxPoint offset(0.0, 0.0);
    if (shift) {
        const KxPoint centre = view.Center();
        offset = centre - KxPoint(place.firstSum.x / place.records, place.firstSum.y / place.records);
        if (!view.PtInRect(place.first + offset)) offset = centre - place.first;
    }
    if (mode != 0) {
        offset = KxPoint(x - place.first.x, y - place.first.y);
        shift = std::fabs(offset.x) + std::fabs(offset.y) > 1e-5 ? 1 : 0;
    }
    if (moved) *moved = shift;
    if (position) *position = place.first + offset;
    KxDrawUndo* undo = GetUndo(1);
    if (undo) undo->SetFeedback(&feedback);
    if (undo && undo->StartGroup(place.records, 0) != 1) {
        undo->SetFeedback(nullptr);
        release();
        return 1;
    }
    for (const tagDRAWDESC* record : records) {
        tagDRAWDESC* e = ReduceItem(record, GetSymbols(), GetLineTypes(), feedback);
        if (!e) continue;
        if (global) UtmToPlan(e, 0);
        if (shift) ShiftElement(e, offset.x, offset.y, 0.0, 0, 0);
        e->pNext = nullptr;
        EditReplace(GetLastElement(), nullptr, e, 1);
    }
    if (undo) {
        undo->CloseGroup();
        undo->SetFeedback(nullptr);
    }
    release();
    return 1;
}
