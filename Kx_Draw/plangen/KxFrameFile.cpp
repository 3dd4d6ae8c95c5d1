#include "plangen/KxFrameFile.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "files/KxFile.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "plangen/KxFrameBuilder.h"
#include "plangen/KxFrameFileTexts.h"
#include "platform/KxFormat.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawSheetTexts.h"
#include "sheet/KxFrameValues.h"
#include "sheet/KxLayerVisibility.h"
#include "sheet/KxParams.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace kxframefile
{
using kxframevalues::kNotDrawn;
using kxframevalues::Pen;
using kxframevalues::R;

constexpr int kParameterCount = 66;
constexpr double kCellTolerance = 0.001;

QString DashLine()
{
    return u'!' + QString(85, u'-');
}

/// A marker line: "T<k>" or "B<k>" for the letter, k from 1.
struct Marker
{
    QChar letter;
    int number;
    std::int64_t line;
};

/// Every line that reads as a marker (upper-cased, nothing else on the line), in file order; the file's line count.
std::int64_t ScanMarkers(KxFile& file, std::vector<Marker>& markers)
{
    QString text;
    std::int64_t number = 1;
    for (; file.Read(text, static_cast<std::uint64_t>(number), 0) >= 0; ++number) {
        if (text.size() < 2 || text.size() > 10) continue;
        const QChar letter = text[0].toUpper();
        if (letter != u'T' && letter != u'B') continue;
        bool ok = false;
        const int value = text.mid(1).toInt(&ok);
        if (ok && value > 0 && QString::number(value) == text.mid(1)) markers.push_back({letter, value, number});
    }
    return number - 1;
}

/// The cells of one row as the markers number them without gaps: "T1", "T2", ... in file order.
void AddRowCells(const std::vector<Marker>& markers, QChar letter, int row, KxFrameCells& cells)
{
    int expected = 1;
    for (const Marker& marker : markers) {
        if (marker.letter != letter || marker.number != expected) continue;
        auto cell = std::make_unique<tagFRAMECELL>();
        cell->row = row;
        cell->index = expected - 1;
        cell->line = marker.line;
        cells.push_back(std::move(cell));
        ++expected;
    }
}

/// The lines first .. last into the sheet, passing over the marker lines in between: an old-form text record
/// begins with "T" as a marker does.
void LoadRecords(KxFile& file, KxDrawSheet& sheet, std::int64_t first, std::int64_t last,
                 const std::vector<Marker>& markers, KxFeedback& feedback)
{
    std::int64_t from = first;
    int ask = 1;
    for (const Marker& marker : markers) {
        if (marker.line < from || marker.line > last) continue;
        if (marker.line > from) sheet.LoadMetaFile(&file, from, marker.line - 1, 0, &ask, feedback);
        from = marker.line + 1;
    }
    if (from <= last) sheet.LoadMetaFile(&file, from, last, 0, &ask, feedback);
}

/// Each cell's lines after its marker up to the next cell's marker (the last cell: to the end) into its sheet.
void LoadCells(KxFile& file, std::int64_t lines, const double sheetParams[8], const std::vector<Marker>& markers,
               KxFrameCells& cells, KxFeedback& feedback)
{
    for (size_t i = 0; i < cells.size(); ++i) {
        tagFRAMECELL& cell = *cells[i];
        cell.sheet = KxFrameBuilder::NewDrawSheet(sheetParams);
        const std::int64_t last = i + 1 < cells.size() ? cells[i + 1]->line - 1 : lines;
        if (cell.line <= 0 || cell.line >= lines || last <= cell.line) continue;
        LoadRecords(file, *cell.sheet, cell.line + 1, last, markers, feedback);
    }
}

bool IsText(const tagDRAWDESC* e)
{
    return e->nType == kDrawText;
}

unsigned Alignment(const tagDRAWDESC* e)
{
    return IsText(e) ? e->nInfo % 10 : 0;
}

/// The frame's own elements: not on the frame or grid layer, in drawing order.
std::vector<const tagDRAWDESC*> FrameElements(const KxDrawBase& drawing)
{
    const QString frame = kxsheet::Text(kxsheet::kFrameLayer);
    const QString grid = kxsheet::Text(kxsheet::kGridLayer);
    std::vector<const tagDRAWDESC*> elements;
    for (const tagDRAWDESC* e = drawing.GetElements(); e; e = e->pNext) {
        const QString layer = e->pLayer ? e->pLayer->GetName() : QString();
        if (layer.compare(frame, Qt::CaseInsensitive) != 0 && layer.compare(grid, Qt::CaseInsensitive) != 0)
            elements.push_back(e);
    }
    return elements;
}

/// One header or footer cell: its rectangle and its elements.
struct CellBlock
{
    int row;
    int index;
    double left, right, bottom, top;
    std::vector<const tagDRAWDESC*> elements;
};

std::vector<CellBlock> CellBlocks(const KxParams& params)
{
    const int count = kxframevalues::CellCount(params);
    const kxframevalues::FrameSize size = kxframevalues::Size(params);
    const double left = R(params, 4) + R(params, 2);
    const double frameTop = R(params, 7) + R(params, 6) + size.h;
    std::vector<CellBlock> blocks;
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < count; ++i) {
            CellBlock block{row, i, left + i * size.w / count, left + (i + 1) * size.w / count, 0.0, 0.0, {}};
            block.bottom = row == 0 ? frameTop : R(params, 7);
            block.top = row == 0 ? frameTop + R(params, 5) : R(params, 7) + R(params, 6);
            blocks.push_back(block);
        }
    }
    return blocks;
}

/// Whether the cell takes the element at (x, y): inside or within 0.001 of the rectangle, but an element at the
/// right edge goes to the next cell of the row (a right-aligned text off the left edge stays; the last cell of a
/// row keeps what lies on the frame's right edge).
bool Takes(const CellBlock& cell, const tagDRAWDESC* e, double x, double y, bool lastInRow)
{
    const double t = kCellTolerance;
    if (x < cell.left - t || x > cell.right + t || y < cell.bottom - t || y > cell.top + t) return false;
    if (lastInRow || x < cell.right - t) return true;
    return Alignment(e) == 3 && std::fabs(x - cell.left) > t;
}

/// The index of the row's last cell with elements, -1 for none. The cells before it are written with their markers
/// even when empty: the reader takes the markers of a row only as long as they are numbered without gaps.
int LastFilledCell(const std::vector<CellBlock>& cells, int row)
{
    int last = -1;
    for (const CellBlock& cell : cells)
        if (cell.row == row && !cell.elements.empty()) last = cell.index;
    return last;
}

void AssignToCells(const std::vector<const tagDRAWDESC*>& elements, std::vector<CellBlock>& cells, int count)
{
    for (const tagDRAWDESC* e : elements) {
        double x = 0.0, y = 0.0;
        KxDrawBase::GetElementCoords(e, &x, &y, nullptr);
        for (CellBlock& cell : cells) {
            if (!Takes(cell, e, x, y, cell.index == count - 1)) continue;
            cell.elements.push_back(e);
            break;
        }
    }
}

/// The copies shifted by minus the anchor (per element: the cell's left edge, middle or right edge by a text's
/// alignment) written as metafile records.
bool WriteElements(KxFile& file, const std::vector<const tagDRAWDESC*>& elements, double left, double right, double y,
                   bool byAlignment, KxFeedback& feedback)
{
    tagDRAWDESC* head = nullptr;
    tagDRAWDESC* last = nullptr;
    for (const tagDRAWDESC* e : elements) {
        tagDRAWDESC* copy = KxDrawBase::CopyElement(e, 0);
        if (!copy) {
            KxDrawBase::DeleteDrawItems(head, 0);
            return false;
        }
        double x = left;
        if (byAlignment && Alignment(e) == 2) x = (left + right) / 2.0;
        if (byAlignment && Alignment(e) == 3) x = right;
        KxDrawBase::ShiftElement(copy, -x, -y, 0.0, 1, 0);
        copy->pNext = nullptr;
        copy->pPrev = last;
        (last ? last->pNext : head) = copy;
        last = copy;
    }
    const int written = KxDrawBase::SaveMetaFile(&file, head, nullptr, 1.0, 1, 1, 0, 0, feedback);
    KxDrawBase::DeleteDrawItems(head, 0);
    return written != 0;
}

bool WriteHead(KxFile& file, KxParams& params, const QString& commentLine)
{
    const QString dashes = DashLine();
    bool written = file.Write(dashes) && file.Write(QStringLiteral("! ") + commentLine) && file.Write(dashes) &&
                   file.Write(QStringLiteral("R0|V1.0")) && file.Write(dashes) &&
                   file.Write(kxframefiletexts::ParamsComment()) && file.Write(dashes);
    for (int i = 0; written && i < kParameterCount; ++i) {
        const QString line = params.FormatItem(i);
        if (!line.isEmpty()) written = file.Write(line) != 0;
    }
    return written;
}

bool WriteComment(KxFile& file, const QString& about)
{
    using kxframefiletexts::ElementsComment;
    return file.Write(DashLine()) && file.Write(kxw::Format(ElementsComment(0), about)) && file.Write(DashLine());
}

/// The stamp origin; the default one (lower right of the plan frame) counts the grid margins only when the frame
/// had them (R61 was 0).
void Origin(const KxParams& params, int keptR61, double* x, double* y)
{
    KxFrameBuilder::StampOrigin(params, x, y);
    const int position = kxframevalues::Integer(params, 53);
    const bool stamp = position >= 1 && position <= 4 && R(params, 54) > 0.0 && R(params, 55) > 0.0;
    if (stamp || keptR61 == 0) return;
    *x = R(params, 4) + R(params, 2) + std::fabs(R(params, 21));
    *y = R(params, 7) + R(params, 6);
}
} // namespace kxframefile

int KxFrameFile::LoadParams(KxParams& params, const QString& fileName, int* placeholders, const double sheetParams[8],
                            KxFrameCells& cells, tagDRAWDESC** elements, KxFeedback& feedback)
{
    using namespace kxframefile;
    params.SetFileName(fileName, 0);
    params.InitParameters(0, 1);
    if (placeholders) *placeholders = 0;
    KxFile file;
    if (!file.Open(fileName, 0, 13, 26)) return 0;
    if (file.GetDetectedEncoding() == 0) file.SetEncoding(1);
    std::unique_ptr<KxDrawSheet> drawing(KxFrameBuilder::NewDrawSheet(sheetParams));
    KxFrameBuilder::DeleteCellArray(cells);
    std::vector<Marker> markers;
    const std::int64_t lines = ScanMarkers(file, markers);
    int ask = 1;
    if (kxframevalues::Integer(params, 53) != 5) {
        if (lines > 0) drawing->LoadMetaFile(&file, 1, lines, 1, &ask, feedback);
    } else {
        AddRowCells(markers, u'T', 0, cells);
        AddRowCells(markers, u'B', 1, cells);
        LoadCells(file, lines, sheetParams, markers, cells, feedback);
    }
    file.Close(1);
    int count = 0;
    KxFrameBuilder::GetDrawingElements(*drawing, elements, &count);
    for (const auto& cell : cells)
        if (cell->sheet->HasElements(0)) KxFrameBuilder::GetDrawingElements(*cell->sheet, &cell->elements, &count);
    drawing->DeleteContents(1);
    if (placeholders) *placeholders = count;
    return 1;
}

KxFrameFile::Result KxFrameFile::Write(const QString& fileName, const KxDrawBase& drawing, KxParams& params,
                                       const QString& commentLine, KxFeedback& feedback)
{
    using namespace kxframefile;
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(fileName, 4, 13, 26)) {
        file.SetFeedback(nullptr);
        return kFailed;
    }
    file.SetEncoding(1);
    const int keptR61 = kxframevalues::Integer(params, 61);
    params.SetValue(60, 0);
    bool written = WriteHead(file, params, commentLine);
    const std::vector<const tagDRAWDESC*> elements = FrameElements(drawing);
    const int position = kxframevalues::Integer(params, 53);
    bool any = false;
    if (written && position != 5 && !elements.empty()) {
        double x = 0.0, y = 0.0;
        Origin(params, keptR61, &x, &y);
        if (position >= 1 && position <= 4) written = WriteComment(file, kxframefiletexts::ElementsComment(1));
        written = written && WriteElements(file, elements, x, x, y, false, feedback);
        any = true;
    }
    if (written && position == 5) {
        std::vector<CellBlock> cells = CellBlocks(params);
        AssignToCells(elements, cells, kxframevalues::CellCount(params));
        for (const CellBlock& cell : cells) {
            if (!written || cell.index > LastFilledCell(cells, cell.row)) continue;
            const QString about = kxw::Format(kxframefiletexts::ElementsComment(cell.row == 0 ? 2 : 3), cell.index + 1);
            const QString marker = (cell.row == 0 ? u'T' : u'B') + QString::number(cell.index + 1);
            written = WriteComment(file, about) && file.Write(marker);
            if (!written || cell.elements.empty()) continue;
            written = WriteElements(file, cell.elements, cell.left, cell.right, cell.top, true, feedback);
            any = true;
        }
    }
    // A failed write leaves the new content beside the target, and Close keeps the old file.
    const bool closed = file.Close(1) != 0;
    file.SetFeedback(nullptr);
    if (!written || !closed) return kFailed;
    return any ? kWritten : kNoElements;
}

int KxFrameFile::HideFrameLayers(KxLayers& layers, std::vector<int>& visibility)
{
    return KxLayerVisibility::ShowAllBut(
        layers, {kxsheet::Text(kxsheet::kFrameLayer), kxsheet::Text(kxsheet::kGridLayer)}, visibility);
}

void KxFrameFile::RestoreLayerVisibility(KxLayers& layers, const std::vector<int>& visibility)
{
    KxLayerVisibility::Restore(layers, visibility);
}
