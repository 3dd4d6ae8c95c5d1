// KxObjectCatalogue: the walk over the object type table, the groups, the rows and the sheet breaks.

#include "objtypes/KxObjectCatalogue.h"

#include "document/KxDrawDoc.h"
#include "files/KxData.h"
#include "objects/KxLayer.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "sheet/KxDrawSheet.h"

#include <QFileInfo>
#include <QString>
#include <algorithm>

namespace kxobjectcatalogue
{
// Lays out the catalogue from the top of a sheet downwards, with a running height y that drops by
// one row step per row. Draw first walks the whole table to learn which scopes occur and which
// type is the standard one, then asks GroupTypes for the rows of each group. Pages owns the
// current sheet pointer and writes its counts straight into the Result, so an early return still
// reports what was drawn. The lists hold pointers to the types of the table, which must stay
// unchanged while drawing.
constexpr double kLeft = 2.0;
constexpr double kRight = 20.0;
constexpr double kRowStep = 0.8;
constexpr double kFirstRow = 25.3;
constexpr double kTopRow = 27.7;
constexpr double kBreakBelow = 0.8;
constexpr double kClosingLine = 1.6;
constexpr double kHeadingHeight = 0.35;
constexpr double kRowTextHeight = 0.25;
constexpr int kHeadingAlign = 11;
constexpr int kRowAlign = 21;
const QString kSheetName = QStringLiteral("Objektarten");
const QString kStandardHeading = QStringLiteral("Standardtyp");
const QString kProjectHeading = QStringLiteral("Alle Objektarten aus Sicht des Projektverzeichnisses %1");
const QString kFileHeading = QStringLiteral("Objektarten von Datei %1");

int ScopeBit(int scope)
{
    // Scope 1 gives 2, scope 3 gives 8; the scope masks of the table are tested with these bits.
    return 1 << scope;
}

/// What the walk over all data sets finds.
struct Walk
{
    int flags = 0;
    KxObjectType* standard = nullptr;
    KxObjectType* last = nullptr;
};

Walk WalkTable(KxObjectTypes& types)
{
    Walk walk;
    for (const auto& [key, set] : types.GetDataSets()) {
        auto* type = static_cast<KxObjectType*>(set.GetData());
        if (!type) continue;
        const int scopes = types.GetScopesOfKey(key.GetName());
        // Codes that exist only temporarily add no flag, so they cannot bring up a group of their
        // own.
        if (scopes != KxData::kTempMask) walk.flags |= scopes;
        // The standard type is the first one with an empty code; GroupTypes leaves such codes out,
        // so it gets its row from Draw alone.
        if (type->GetCode().isEmpty() && !walk.standard) walk.standard = type;
        walk.last = type;
    }
    return walk;
}

/// The sheet being filled, its page number and the sheets made.
class Pages
{
public:
    Pages(KxDrawDoc& doc, KxObjectCatalogue::Result& result) : m_doc(doc), m_result(result) {}

    KxDrawSheet* Start()
    {
        KxRect area;
        // The page number rises even when no sheet comes back, while the counts in the result do
        // not.
        m_sheet = m_doc.StartPage(kSheetName, KxLayer::GetDefaultName(0), &area, ++m_page);
        if (m_sheet) {
            ++m_result.sheets;
            // Each sheet gets its own counter here; CountRow raises the last one and so needs a
            // successful Start before it.
            m_result.rowsOnSheet.push_back(0);
        }
        return m_sheet;
    }
    void End()
    {
        // Makes a second End, or one after a failed Start, do nothing.
        if (!m_sheet) return;
        m_sheet->Close();
        m_doc.EndSheet();
        // Sheet() is null from here until the next successful Start.
        m_sheet = nullptr;
    }
    KxDrawSheet* Sheet() const { return m_sheet; }
    void CountRow()
    {
        ++m_result.rows;
        ++m_result.rowsOnSheet.back();
    }

private:
    KxDrawDoc& m_doc;
    KxObjectCatalogue::Result& m_result;
    KxDrawSheet* m_sheet = nullptr;
    int m_page = 0;
};

void Heading(KxDrawSheet& sheet, double y, const QString& text)
{
    const QString layer = KxLayer::GetDefaultName(0);
    // The rule runs 0.2 cm under the text: for the first group's heading at 26.1 it lies at 25.9,
    // above the first row at 25.3.
    sheet.AddLine(kLeft, y - 0.2, kRight, y - 0.2, layer, 0xFFFFFFFFu, 0);
    sheet.SetLayer(layer, 0);
    sheet.SetTextAlign(kHeadingAlign);
    sheet.AddText(kLeft, y, kHeadingHeight, text);
}

void LineSample(KxDrawSheet& sheet, const double* xs, const double* ys, int count)
{
    for (int k = 0; k < count; ++k)
        sheet.AddToLine(xs[k], ys[k], k == 0 ? 0 : 1);
    sheet.Close();
}

/// One row of the type at the height y.
void Row(KxDrawSheet& sheet, KxObjectType& type, double y)
{
    const double x = kLeft;
    const QString layer = type.GetLayerName();
    sheet.SetLayer(layer, 0);
    sheet.SetPen(type.GetPen());
    sheet.SetTextAlign(kRowAlign);
    sheet.AddText(x, y, kRowTextHeight, type.GetCode());
    double size = 0.0;
    double rotation = 0.0;
    const QString symbol = type.GetSymbol(&size, &rotation);
    if (!symbol.isEmpty()) sheet.AddShowSymbol(symbol, x + 2.3, y, -1, size, rotation, 0.0, nullptr);
    double factor = 1.0;
    double angle = 0.0;
    const QString pattern = type.GetPattern(&factor, &angle);
    sheet.SetLineStyle(type.GetLineType(1), 1.0);
    // The line begins beside the symbol, whose centre is at 4.3: a size of 0.4 moves the start to
    // 4.6.
    const double lineFrom = x + 2.3 + 0.75 * size;
    // With a pattern the line stops at 8.7, the left edge of the hatch box; without one it runs on
    // to 9.7, where the box would have ended.
    const double lineTo = pattern.isEmpty() ? 9.7 : 8.7;
    const double lineXs[] = {lineFrom, lineTo};
    const double lineYs[] = {y, y};
    LineSample(sheet, lineXs, lineYs, 2);
    if (!pattern.isEmpty()) {
        const double boxXs[] = {x + 6.7, x + 7.7, x + 7.7, x + 6.7, x + 6.7};
        // The box is 0.7 cm high, so at a row step of 0.8 cm the boxes of neighbouring rows stay
        // 0.1 cm apart. The fifth point repeats the first to close the outline; AddArea below
        // takes just the four corners.
        const double boxYs[] = {y - 0.35, y - 0.35, y + 0.35, y + 0.35, y - 0.35};
        LineSample(sheet, boxXs, boxYs, 5);
        sheet.AddArea(boxXs, boxYs, 4, layer, pattern, factor, angle, 0, -1, 1, nullptr);
    }
    sheet.SetTextAlign(kRowAlign);
    sheet.AddText(x + 8.5, y, kRowTextHeight, type.GetDescription());
    sheet.AddText(x + 13.0, y, kRowTextHeight, layer);
}

/// The stable order of the sort key; table order for sorting by code.
void SortTypes(std::vector<KxObjectType*>& list, int sort)
{
    // Any other sort value leaves the list in table order too.
    if (sort != KxObjectCatalogue::kByDescription && sort != KxObjectCatalogue::kByLayer) return;
    const bool byLayer = sort == KxObjectCatalogue::kByLayer;
    std::stable_sort(list.begin(), list.end(), [byLayer](const KxObjectType* a, const KxObjectType* b) {
        const QString ka = byLayer ? a->GetLayerName() : a->GetDescription();
        const QString kb = byLayer ? b->GetLayerName() : b->GetDescription();
        // The strict "less than" is what the sort requires; types with equal keys keep their table
        // order.
        return KxData::CompareKeys(ka, kb, 0) < 0;
    });
}
} // namespace kxobjectcatalogue

std::vector<KxObjectType*> KxObjectCatalogue::GroupTypes(KxObjectTypes& types, int scope, int sort)
{
    using namespace kxobjectcatalogue;
    std::vector<KxObjectType*> list;
    const QString* previous = nullptr;
    for (const auto& [key, set] : types.GetDataSets()) {
        const QString& code = key.GetName();
        // Compares with the code just before, so the entries of one code must be neighbours in the
        // table to yield a single row.
        if (code.isEmpty() || (previous && *previous == code)) continue;
        previous = &code;
        const int scopes = types.GetScopesOfKey(code);
        if (scopes == KxData::kTempMask) continue;
        int from = scope;
        if (scope == 0) {
            // Searched from the local scope down, and the first hit ends the loop: a code in both
            // the global and the local file is shown with its local definition.
            for (int s = KxObjectTypes::kLocal; s >= KxObjectTypes::kGlobal && from == 0; --s)
                if (scopes & ScopeBit(s)) from = s;
        } else if (!(scopes & ScopeBit(scope))) {
            continue;
        }
        if (auto* type = static_cast<KxObjectType*>(types.GetData(code, from))) list.push_back(type);
    }
    SortTypes(list, sort);
    return list;
}

KxObjectCatalogue::Result KxObjectCatalogue::Draw(KxDrawDoc& doc, KxObjectTypes& types, const Options& options)
{
    using namespace kxobjectcatalogue;
    Result result;
    const Walk walk = WalkTable(types);
    Pages pages(doc, result);
    KxDrawSheet* sheet = pages.Start();
    if (!sheet) return result;
    Heading(*sheet, kTopRow, kStandardHeading);

    const bool byScope = options.show == kByScope;
    std::vector<int> groups;
    // The merged group depends on the local scope: when no type has it, the sheet shows the
    // standard type alone.
    if (!byScope && (walk.flags & ScopeBit(KxObjectTypes::kLocal))) groups.push_back(0);
    for (int scope = KxObjectTypes::kGlobal; byScope && scope <= KxObjectTypes::kLocal; ++scope)
        if (walk.flags & ScopeBit(scope)) groups.push_back(scope);
    const auto source = [&types](int group) {
        return group == 0 ? QFileInfo(types.GetFileName(KxObjectTypes::kLocal)).path() : types.GetFileName(group);
    };
    const auto heading = [&](int group) { return (group == 0 ? kProjectHeading : kFileHeading).arg(source(group)); };

    if (walk.standard) Row(*sheet, *walk.standard, 26.9);
    double y = kFirstRow;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (g == 0) {
            // The first heading has a fixed place and leaves y alone, as kFirstRow already lies
            // one row step below it. Later headings use up a step of their own.
            Heading(*pages.Sheet(), 26.1, heading(groups[g]));
        } else {
            // Checked before the heading is drawn, because the rows of the previous group may have
            // left no room.
            if (y < kBreakBelow) {
                pages.End();
                if (!pages.Start()) return result;
                y = kTopRow;
            }
            Heading(*pages.Sheet(), y, heading(groups[g]));
            y -= kRowStep;
        }
        const std::vector<KxObjectType*> list = GroupTypes(types, groups[g], options.sort);
        for (std::size_t k = 0; k < list.size(); ++k) {
            // The sheet is fetched anew for each row; the pointer from the first Start is out of
            // date after a page break.
            Row(*pages.Sheet(), *list[k], y);
            pages.CountRow();
            y -= kRowStep;
            if (y < kBreakBelow && k > 0 && list[k] != walk.last) {
                pages.End();
                if (!pages.Start()) return result;
                y = kTopRow;
            }
        }
    }
    // After 29 rows of a single group y is 2.1 and the line is drawn; after 30 it is 1.3 and the
    // line is left out.
    if (y > kClosingLine || groups.empty())
        pages.Sheet()->AddLine(kLeft, kClosingLine, kRight, kClosingLine, KxLayer::GetDefaultName(0), 0xFFFFFFFFu, 0);
    pages.End();
    if (result.rows > 0) {
        const int count = doc.GetSheetCount(-1);
        doc.SetSheetSelection(0, 0, 1);
        // The new sheets are the last ones of the document: with 7 sheets, 2 of them new, index 5
        // is selected.
        doc.SetSheetIndex(count - result.sheets, 0, nullptr, 0);
    }
    return result;
}
