// KxSymbolAttrLabels: parameter rows, label texts, stacking beside the symbol and the writing over plans.

#include "selection/KxSymbolAttrLabels.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxTextElement.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "plangen/KxPlanTypeTables.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "selection/KxPlanUndoGroups.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxsymbolattrlabels
{
/// The keys of list positions 0 to 6.
constexpr const char16_t* kFixedKeys[] = {u"N", u"X", u"Y", u"H", u"C", u"D", u"S"};
/// The default rows 0 to 6; attribute rows follow as "%2d|0|0|0|1.8|0|0|".
constexpr const char16_t* kFixedRows[] = {u" 0|1|0|0|1.8|0|0|P_*", u" 1|0|0|3|1.8|0|0|X_*", u" 2|0|0|3|1.8|0|0|Y_*",
                                          u" 3|1|0|3|1.8|0|0|H_*", u" 4|1|0|0|1.8|0|0|C_*", u" 5|0|0|0|1.8|0|0|",
                                          u" 6|0|0|0|1.8|0|0|"};
// A count above this is not cut down to it: ParseParam's range check turns 13 decimals into 0.
constexpr int kMaxDecimals = 12;
/// Line pitch of stacked labels: 1.6 text heights, text height in cm = size (mm) x 0.1.
constexpr double kLinePitch = 0.16;
// In mm of text height. Row texts hold sizes with two decimals, so the smallest step between two
// written sizes, 0.01, lies well above it.
constexpr double kSameSize = 1e-4;
constexpr int kTextAnchor = 11;
const QString kLineBreak = QStringLiteral("\r\n");

// Field `index` counted from 0, empty when the text has fewer fields, so a short row reads as
// empty trailing fields. " 3|1|0|3|1.8|0|0|H_*" gives "1.8" for index 4 and "H_*" for index 7.
QString Part(const QString& parts, int index)
{
    return parts.section(QLatin1Char('|'), index, index);
}

// Despite the name, a value out of range does not go to the nearer end but becomes `otherwise`.
// The comparison is done in 64 bits, so a huge number cannot wrap into the range when it is
// narrowed to int.
int Clamped(std::int64_t value, int low, int high, int otherwise)
{
    return value < low || value > high ? otherwise : int(value);
}
} // namespace kxsymbolattrlabels

KXW_REGISTER_RESOURCES(KxSymbolAttrLabels)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // Two fields per item in item order, the value alone and then the prefixed form: item 3 (Höhe)
    // has fields 6 and 7.
    r.AddString(module, int(KxSymbolAttrLabels::kItemFormsText),
                QStringLiteral("Name|Name = Text|Rechtswert|Rechtswert = Wert|Hochwert|Hochwert = Wert|Höhe|Höhe = "
                               "Wert|Code|Code = Wert|Bedeutung|Bedeutung = Text|Kurztext|Kurztext = Text"));
    r.AddString(module, int(KxSymbolAttrLabels::kAttributeFormsText),
                QStringLiteral("Attributwert %d|Attributname %d = Wert"));
    // FormatLabel cuts this text by item number, so the order must follow items 0 to 6. The " = "
    // is part of the text here, while attribute prefixes get theirs appended in FormatLabel.
    r.AddString(module, int(KxSymbolAttrLabels::kPrefixText),
                QStringLiteral("Name = |Rechtswert = |Hochwert = |Höhe = |Code = |Bedeutung = |Kurztext = "));
}

// ---- Rows ------------------------------------------------------------------------------------------------------

QStringList KxSymbolAttrLabels::DefaultRows(int maxAttributes)
{
    QStringList rows;
    for (const char16_t* row : kxsymbolattrlabels::kFixedRows)
        rows << QString::fromUtf16(row);
    // k = 1 gives item 7 and the row " 7|0|0|0|1.8|0|0|". The width of 2 pads with a blank as the
    // fixed rows do.
    for (int k = 1; k <= maxAttributes; ++k)
        rows << kxw::Format(QStringLiteral("%2d|0|0|0|1.8|0|0|"), kFirstAttribute - 1 + k);
    return rows;
}

QString KxSymbolAttrLabels::RowKey(int position)
{
    if (position >= 0 && position < kFirstAttribute)
        return QStringLiteral("ATTPAR_") + QString::fromUtf16(kxsymbolattrlabels::kFixedKeys[position]);
    // Attribute keys count from 1: position 7 gives ATTPAR_1, position 9 ATTPAR_3.
    return QStringLiteral("ATTPAR_%1").arg(position - kFirstAttribute + 1);
}

// The fields are read one by one and replaced singly, so one bad field does not discard the rest
// of the row.
tagATTRPARAM KxSymbolAttrLabels::ParseParam(const QString& row, int maxAttributes)
{
    using kxsymbolattrlabels::Clamped;
    using kxsymbolattrlabels::Part;
    tagATTRPARAM param;
    param.nItem = Clamped(GetInt(Part(row, 0)), 0, maxAttributes + kFirstAttribute - 1, 0);
    param.bOn = Clamped(GetInt(Part(row, 1)), 0, 1, 0);
    param.bPrefix = Clamped(GetInt(Part(row, 2)), 0, 1, 0);
    param.nDecimals = Clamped(GetInt(Part(row, 3)), 0, kxsymbolattrlabels::kMaxDecimals, 0);
    // Needs the checked item from above. A code row that reads "3" decimals gets 0, so two such
    // rows do not count as different in IsSameParam for a number that has no effect.
    if (param.nItem < kEast || param.nItem > kHeight) param.nDecimals = 0;
    param.dSize = GetDouble(Part(row, 4));
    param.nFont = Clamped(GetInt(Part(row, 5)), 0, 9, 0);
    param.nColor = int(GetInt(Part(row, 6)));
    // The pattern is the one field from index 7 up to the next bar, so a layer pattern must not
    // contain "|" itself.
    param.strLayer = Part(row, 7);
    return param;
}

// A parsed and reformatted row need not give the same text: " 5|0|0|0|1.8|0|0|" comes back as
// "5|0|0|0|1.80|0|0|". Compare rows by their fields with IsSameParam, not by their texts.
QString KxSymbolAttrLabels::FormatParam(const tagATTRPARAM& param)
{
    return kxw::Format(QStringLiteral("%d|%d|%d|%d|%.2f|%d|%d|"), param.nItem, param.bOn, param.bPrefix,
                       param.nDecimals, param.dSize, param.nFont, param.nColor) +
           param.strLayer;
}

bool KxSymbolAttrLabels::IsSameParam(const tagATTRPARAM& a, const tagATTRPARAM& b)
{
    return a.nItem == b.nItem && a.bOn == b.bOn && a.bPrefix == b.bPrefix && a.nDecimals == b.nDecimals &&
           std::fabs(a.dSize - b.dSize) <= kxsymbolattrlabels::kSameSize && a.nFont == b.nFont &&
           a.nColor == b.nColor && a.strLayer == b.strLayer;
}

// The type table is kept by pointer and not owned, so it has to outlive this object.
KxSymbolAttrLabels::KxSymbolAttrLabels(KxObjectTypes* types) : m_pTypes(types) {}

void KxSymbolAttrLabels::SetParams(std::vector<tagATTRPARAM> params)
{
    m_params = std::move(params);
    m_layers.clear();
}

// ---- Label texts -----------------------------------------------------------------------------------------------

const KxObjectType* KxSymbolAttrLabels::TypeOf(const QString& code) const
{
    // Looked up only: labelling must not add object types to the application's table.
    return m_pTypes ? m_pTypes->GetObjectType(code, 0, 1) : nullptr;
}

// An empty result means "no label" to the callers. With `withPrefix` off it tells whether the row
// has a value at all, which is how BuildLabels and LastLabelledRow find the gaps.
QString KxSymbolAttrLabels::FormatLabel(const tagATTRPARAM& param, const QString& name, const KxDrawBase& sheet,
                                        double x, double y, double z, const KxObjectType* type, const QString& code,
                                        const QStringList& attributes, bool withPrefix) const
{
    const int item = param.nItem;
    // The attribute number from 1: item 9 is attribute 3 and reads attributes[2].
    // QStringList::value gives an empty string past the end, so a symbol with fewer attributes
    // than rows has empty values there.
    const int k = item - kFirstAttribute + 1;
    const QString value = item >= kFirstAttribute ? attributes.value(k - 1) : QString();
    QString prefix;
    if (param.bPrefix == 1 && withPrefix) {
        if (item < kFirstAttribute) {
            prefix = kxsymbolattrlabels::Part(kxw::LoadString(kPrefixText), item);
        } else {
            QString attributeName;
            // The type's attribute name comes first. Without one, attribute 3 reads " (3) =
            // value", but just when it has a value; unnamed and empty it stays without a prefix,
            // so the whole label is empty.
            if (type && type->GetAttributeName(item - kFirstAttribute, &attributeName, 0, 0) >= 0)
                prefix = attributeName;
            else if (!value.isEmpty())
                prefix = QStringLiteral(" (%1)").arg(k);
            if (!prefix.isEmpty()) prefix += QStringLiteral(" = ");
        }
    }
    switch (item) {
    case kName:
        return prefix + name;
    case kEast:
    case kNorth: {
        double east = 0.0;
        double north = 0.0;
        sheet.PlanToUtm(x, y, &east, &north);
        return prefix + FormatDouble(item == kEast ? east : north, param.nDecimals);
    }
    case kHeight:
        // The prefix is still returned: a zero height reads "Höhe = " with a prefix and is empty
        // without one, which makes it a gap. 0.000004 m counts as zero, 0.00001 m does not.
        if (m_options.heightsNotZero && std::fabs(z) <= kZeroHeight) return prefix;
        return prefix + FormatDouble(z, param.nDecimals);
    case kCode:
        // For a known type the code comes from the type's entry, otherwise as it is written in the
        // symbol.
        return prefix + (type ? type->GetCode() : code);
    case kMeaning:
        return prefix + (type ? type->GetDescription() : QString());
    case kShortText:
        return prefix + (type ? type->GetShortDesc() : QString());
    default:
        return prefix + value;
    }
}

// Rows that are off are passed over, and the first one that is on decides. With rows 0, 2 and 4 in
// style A, row 1 off and row 3 in style B, row 0 is followed by 2, but row 2 by none: row 4 is not
// reached across the different row 3. `row` must be a valid index and `last` below the row count.
int KxSymbolAttrLabels::GetNextSameRow(int row, int last) const
{
    const tagATTRPARAM& present = m_params[std::size_t(row)];
    for (int next = row + 1; next <= last; ++next) {
        const tagATTRPARAM& candidate = m_params[std::size_t(next)];
        if (!candidate.bOn) continue;
        const bool same = std::fabs(candidate.dSize - present.dSize) <= kxsymbolattrlabels::kSameSize &&
                          candidate.nFont == present.nFont && candidate.nColor == present.nColor &&
                          candidate.strLayer == present.strLayer;
        return same ? next : -1;
    }
    return -1;
}

// A value without a prefix can be told apart just by its line, so one such row further down keeps
// the gaps above it open. The prefix of `row` itself plays no part, and for row == last nothing is
// left to object.
bool KxSymbolAttrLabels::CanCloseGap(int row, int last) const
{
    if (!m_options.closeGaps) return false;
    for (int later = row + 1; later <= last; ++later) {
        const tagATTRPARAM& param = m_params[std::size_t(later)];
        if (param.bOn && param.bPrefix != 1) return false;
    }
    return true;
}

KxLayer* KxSymbolAttrLabels::GetLabelLayer(const QString& pattern, KxLayer* symbolLayer, KxLayers* layers)
{
    if (!layers || !symbolLayer) return symbolLayer;
    // The layer table belongs to the key because a layer found in one plan's table must not be
    // given to a text of another plan.
    const auto key =
        std::make_tuple(pattern, static_cast<const KxLayer*>(symbolLayer), static_cast<const KxLayers*>(layers));
    if (const auto found = m_layers.find(key); found != m_layers.end()) return found->second;
    const QString name = KxPlanTypeTables::GetMaskedLayerName(pattern, symbolLayer->GetName(), 1, layers);
    KxLayer* layer = layers->GetLayer(name, 1);
    // The fallback is not remembered, so the next label with this pattern asks the table again.
    if (!layer) return symbolLayer;
    m_layers.emplace(key, layer);
    return layer;
}

// ---- Building and writing --------------------------------------------------------------------------------------

int KxSymbolAttrLabels::LastLabelledRow(const QString& name, const KxDrawSheet& sheet, const tagDRAWDESC* symbol,
                                        const KxObjectType* type, const QString& code,
                                        const QStringList& attributes) const
{
    // Slots 0 to 3 of a symbol are x, y, z and size. The element type has been checked by
    // BuildLabels before this is called.
    const double* d = KxDrawDesc::Slots(symbol);
    for (int row = int(m_params.size()) - 1; row >= 0; --row) {
        const tagATTRPARAM& param = m_params[std::size_t(row)];
        if (!param.bOn) continue;
        // With close gaps on, a last row reading "Höhe = " without a value does not count and the
        // stack ends above it. With close gaps off the prefix alone is a label and keeps its line.
        const QString label =
            FormatLabel(param, name, sheet, d[0], d[1], d[2], type, code, attributes, !m_options.closeGaps);
        if (!label.isEmpty()) return row;
    }
    return -1;
}

tagDRAWDESC* KxSymbolAttrLabels::MakeText(KxDrawSheet& sheet, const tagATTRPARAM& param, const QString& text, double x,
                                          double y, const tagDRAWDESC* symbol, bool styles)
{
    const double* d = KxDrawDesc::Slots(symbol);
    KxTextElement::Values values;
    values.x = x;
    values.y = y;
    // The text takes over the symbol's height; its reference point below is the symbol's insertion
    // point, not the place of the text.
    values.z = d[2];
    values.heightMm = param.dSize;
    values.backMode = m_options.transparent ? KxTextElement::kTransparent : KxTextElement::kLayersBackground;
    values.refX = d[0];
    values.refY = d[1];
    values.refZ = d[2];
    values.anchor = kxsymbolattrlabels::kTextAnchor;
    values.font = param.nFont;
    values.text = text;
    KxLayers* layers = sheet.GetLayers();
    // Without a layer table the background falls back to white.
    tagDRAWDESC* e = KxTextElement::Build(nullptr, values, layers ? layers->GetBkColor() : 0xFFFFFFu);
    if (!e) return nullptr;
    e->pLayer = symbol->pLayer;
    e->dwPen = KxLayer::GetPenOfLayer();
    // GetLabelLayer can add a layer to the plan's table. Building without styles does not reach it
    // and leaves the table as it is.
    if (styles) {
        e->dwPen = std::uint32_t(param.nColor) | KxLayer::kPenInfo;
        e->pLayer = GetLabelLayer(param.strLayer, symbol->pLayer, layers);
    }
    return e;
}

std::int64_t KxSymbolAttrLabels::BuildLabels(KxDrawSheet& sheet, const tagDRAWDESC* symbol,
                                             std::vector<tagDRAWDESC*>& out, bool styles)
{
    // The type test must come first: the slots and the text position read below are those of a
    // symbol element.
    if (!symbol || symbol->nType != kDrawSymbol || m_params.empty()) return 0;
    const QString text = QString::fromUtf16(KxDrawDesc::TextAt(symbol, KxDrawDesc::kSymbolSlots));
    // Empty fields are kept, so attribute numbers do not shift: "P1|100|oak||3" gives name P1,
    // code 100 and the attributes "oak", "" and "3".
    const QStringList parts = text.split(QLatin1Char('|'));
    const QString name = parts.value(0);
    const QString code = parts.value(1);
    const QStringList attributes = parts.mid(2);
    const KxObjectType* type = TypeOf(code);
    const double* d = KxDrawDesc::Slots(symbol);
    const auto label = [&](int row, bool withPrefix) {
        return FormatLabel(m_params[std::size_t(row)], name, sheet, d[0], d[1], d[2], type, code, attributes,
                           withPrefix);
    };
    // A skipped row takes no line at all. A row without a value that may not be skipped is written
    // as a blank instead, so the rows below it stay at their places.
    const auto skipped = [&](int row, int last) {
        return m_options.closeGaps && label(row, false).isEmpty() && CanCloseGap(row, last);
    };

    const int last = LastLabelledRow(name, sheet, symbol, type, code, attributes);
    if (last < 0) return 0;
    double x = d[0];
    double y = d[1];
    if (!m_options.centre) {
        // `last` >= 0 proves that at least one row is on, so the search cannot end at end() and
        // `first` may be dereferenced.
        const auto first = std::find_if(m_params.begin(), m_params.end(), [](const tagATTRPARAM& p) { return p.bOn; });
        // Half the symbol plus half the text height, in cm: a symbol of 0.4 cm and a text of 1.8
        // mm give (0.4 + 0.18) x 0.5 = 0.29 cm to the right. The first row that is on sets the
        // height, even if it is skipped below.
        x += (std::fabs(d[3]) + first->dSize * 0.1) * 0.5;
    }
    x += m_options.offsetX;
    y += m_options.offsetY;

    std::int64_t built = 0;
    for (int row = 0; row <= last; ++row) {
        if (!m_params[std::size_t(row)].bOn || skipped(row, last)) continue;
        const tagATTRPARAM& param = m_params[std::size_t(row)];
        QString lines = label(row, true);
        // A blank keeps the line of a row that has neither prefix nor value.
        if (lines.isEmpty()) lines = QStringLiteral(" ");
        int lineCount = 1;
        // The inner loop moves `row` itself, so the outer loop goes on behind the last joined row
        // and no row is labelled twice. `param` stays at the first row, whose style the joined
        // rows share.
        for (int next = m_options.multiLine ? GetNextSameRow(row, last) : -1; next >= 0;
             next = GetNextSameRow(row, last)) {
            row = next;
            // `row` has already moved on, so a skipped row adds no line but does not end the run.
            if (skipped(row, last)) continue;
            const QString more = label(row, true);
            lines += kxsymbolattrlabels::kLineBreak + (more.isEmpty() ? QStringLiteral(" ") : more);
            ++lineCount;
        }
        // The step uses the height of the text about to be placed: 1.8 mm gives 0.288 cm. The
        // first text stays at the start point.
        if (built > 0) y -= param.dSize * kxsymbolattrlabels::kLinePitch;
        tagDRAWDESC* e = MakeText(sheet, param, lines, x, y, symbol, styles);
        // The texts built so far stay in `out` and belong to the caller.
        if (!e) break;
        out.push_back(e);
        ++built;
        // Moves on to the text's last line: three lines of 1.8 mm take 2 x 0.288 = 0.576 cm, and
        // the next text adds its own step.
        y -= (lineCount - 1) * kxsymbolattrlabels::kLinePitch * param.dSize;
    }
    return built;
}

std::vector<tagDRAWDESC*> KxSymbolAttrLabels::CollectSymbols(const KxDrawSheet& sheet, bool onlySelected)
{
    std::vector<tagDRAWDESC*> symbols;
    for (tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        // An element without a layer is left out like one on an invisible layer.
        if (e->nType != kDrawSymbol || !e->pLayer || !e->pLayer->GetVisible()) continue;
        if (onlySelected && !sheet.IsSelectedElement(e)) continue;
        symbols.push_back(e);
    }
    return symbols;
}

// The conditions are the same as in CollectSymbols, so that this number equals the size of its
// list; a change there belongs here too.
std::int64_t KxSymbolAttrLabels::CountSymbols(const KxDrawSheet& sheet, bool onlySelected)
{
    std::int64_t count = 0;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext)
        if (e->nType == kDrawSymbol && e->pLayer && e->pLayer->GetVisible() &&
            (!onlySelected || sheet.IsSelectedElement(e)))
            ++count;
    return count;
}

std::int64_t KxSymbolAttrLabels::WriteLabels(KxDrawSheet& sheet, const tagDRAWDESC* symbol)
{
    std::vector<tagDRAWDESC*> labels;
    BuildLabels(sheet, symbol, labels, true);
    // Taken once per symbol and not moved on: texts A, B, C behind the last element L end as L, C,
    // B, A. The next symbol takes the new last element, so its texts follow.
    tagDRAWDESC* before = sheet.GetLastElement();
    for (tagDRAWDESC* e : labels)
        sheet.EditReplace(before, nullptr, e, 1);
    return std::int64_t(labels.size());
}

std::int64_t KxSymbolAttrLabels::WritePlans(const std::vector<KxDrawSheet*>& plans, bool onlySelected,
                                            std::uint64_t groupId, KxFeedback& feedback)
{
    struct Work
    {
        KxDrawSheet* sheet;
        std::vector<tagDRAWDESC*> symbols;
        KxDrawUndo* undo;
    };
    std::vector<Work> work;
    // The symbols must be collected here, because ClearSelection below would leave nothing to find
    // for onlySelected.
    for (KxDrawSheet* sheet : plans)
        if (sheet) work.push_back(Work{sheet, CollectSymbols(*sheet, onlySelected), sheet->GetUndo(1)});
    std::vector<KxPlanUndoGroups::Plan> groups;
    for (const Work& w : work)
        groups.push_back({w.undo, std::int64_t(w.symbols.size())});
    if (!KxPlanUndoGroups::OpenAll(groups, groupId, feedback)) return -1;
    // The remembered layer pointers hold just as long as the plans' tables keep those layers, so
    // nothing is carried from one run to the next.
    m_layers.clear();
    std::int64_t written = 0;
    for (Work& w : work) {
        // LockEdit hands back the former state, which is restored once the plan's labels are
        // written.
        const int locked = w.sheet->LockEdit(0);
        w.sheet->ClearSelection();
        for (const tagDRAWDESC* symbol : w.symbols)
            written += WriteLabels(*w.sheet, symbol);
        w.sheet->LockEdit(locked);
        KxPlanUndoGroups::Close(w.undo);
    }
    m_layers.clear();
    return written;
}
