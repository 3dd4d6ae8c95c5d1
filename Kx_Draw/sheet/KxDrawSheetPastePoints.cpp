// KxDrawSheet: project points pasted into a sheet as the symbols of their object types.

#include "sheet/KxDrawSheet.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawResources.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxNumbers.h"

#include <QRegularExpression>
#include <cstring>

namespace kxsheetpoints
{
/// Characters of a point name.
constexpr qsizetype kNameLength = 16;

// One tab anywhere makes the tab the separator of the whole text, so commas in tabbed text stay
// inside their fields: "P1", tab, "3,5", tab, "7" gives three fields, not four.
QChar Separator(const QString& text)
{
    return text.contains(u'\t') ? QChar(u'\t') : QChar(u',');
}

/// The records of the text, each split into its trimmed fields.
std::vector<QStringList> Records(const QString& text)
{
    const QChar separator = Separator(text);
    std::vector<QStringList> records;
    // A line end of two characters, "\r\n", leaves an empty record between the lines. It has a
    // single field, and PastePoints skips records with fewer than three.
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n]")))) {
        QStringList fields = line.split(separator);
        for (QString& field : fields)
            field = field.trimmed();
        records.push_back(fields);
    }
    return records;
}

} // namespace kxsheetpoints

// The lookup goes by name: a layer of the same name in the table wins over the given one, and a
// copy is added only when none is found. If the copy cannot be added, the given layer itself is
// returned.
KxLayer* KxDrawSheet::GetTableLayer(KxLayer* layer, KxLayers* table)
{
    if (!layer || !table) return layer;
    int index = table->GetLayerIndex(layer->GetName(), 0);
    if (index < 0) index = table->AddLayer(KxLayer::CopyLayer(*layer), -1);
    return index >= 0 ? table->GetLayer(index, 0) : layer;
}

int KxDrawSheet::IsPointText(const QString& text)
{
    const QChar separator = kxsheetpoints::Separator(text);
    constexpr qsizetype kLimits[3] = {16, 14, 14};
    qsizetype start = 0;
    for (int field = 0; field < 3; ++field) {
        qsizetype end = start;
        while (end < text.size() && text[end] != separator && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        // Lengths are counted before trimming, so blanks count too. "P1,100.5,200.5" has fields of
        // 2, 5 and 5 characters and passes; a name of 17 characters fails.
        if (end - start > kLimits[field]) return 0;
        // Every separator ends a field: the next field exists only after one.
        if (end == text.size() && field < 2) return 0;
        start = end + 1;
    }
    return 1;
}

int KxDrawSheet::PastePoints(const QString& text, KxCoreServices& services, int* moved)
{
    if (moved) *moved = 0;
    KxPoint probe;
    // The probe conversion finds out whether the sheet can convert coordinates at all before the
    // selection or the undo history is touched; AddPoint relies on this and does not check its own
    // conversion.
    if (m_bEditLock || !IsPointText(text) || !UtmToPlan(0.0, 0.0, &probe.x, &probe.y)) return 0;
    const int attributes = std::max(0, services.GetSetting(KxCoreServices::kMaxAtt));
    ClearSelection();
    KxDrawUndo* undo = GetUndo(1);
    if (undo) undo->StartGroup(0, 0);
    int added = 0;
    for (const QStringList& fields : kxsheetpoints::Records(text)) {
        if (fields.size() < 3) continue;
        const QString name = fields[0].right(kxsheetpoints::kNameLength);
        const double x = GetDouble(fields[1], 0, 0, 1, nullptr);
        const double y = GetDouble(fields[2], 0, 0, 1, nullptr);
        const double z = fields.size() > 3 ? GetDouble(fields[3], 0, 0, 1, nullptr) : 0.0;
        // Field 4 is the type code and the attributes follow it. With a setting of 2 the call
        // takes fields 4, 5 and 6; a record of three or four fields gives an empty list.
        const QStringList strings = fields.mid(4, attributes + 1);
        added += AddPoint(name, x, y, z, strings, services);
    }
    if (undo) undo->CloseGroup();
    return added > 0 ? 1 : 0;
}

int KxDrawSheet::AddPoint(const QString& name, double x, double y, double z, const QStringList& strings,
                          KxCoreServices& services)
{
    KxObjectTypes* types = services.GetObjectTypes();
    if (!types) return 0;
    QString objectText;
    for (const QString& part : strings)
        objectText += part + u'|';
    const std::unique_ptr<tag_OBJINFO> info = types->ObjInfoFromString(objectText, 0, 1);
    const KxObjectType* type = info ? info->pObjType : nullptr;
    if (!type) return 0;
    const QString code = strings.value(0);
    QString text = name;
    // The code's place is kept even when it is empty, so that attributes stay in third position:
    // name "P1", no code and attributes "7" give "P1||7".
    if (!code.isEmpty() || !info->attributes.isEmpty()) text += u'|' + code;
    if (!info->attributes.isEmpty()) text += u'|' + info->attributes;
    tagDRAWDESC* e = AllocElement(kDrawSymbol, name.size() + code.size() + info->attributes.size() + 4);
    if (!e) return 0;
    double size = 0.0;
    double angle = 0.0;
    const QString symbolName = type->GetSymbol(&size, &angle);
    double* d = KxDrawDesc::Slots(e);
    UtmToPlan(x, y, &d[0], &d[1]);
    d[2] = z;
    d[3] = size;
    d[4] = angle;
    std::memcpy(KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots), text.utf16(), 2 * static_cast<std::size_t>(text.size()));
    e->pResource = KxDrawResources::GetSymbol(GetSymbols(), symbolName);
    e->dwPen = type->GetPen();
    e->pLayer = GetTableLayer(type->GetLayer(), services.GetLayers());
    // With no old element to take out, this is a pure insertion behind the current last element,
    // recorded for undo in the group PastePoints opened.
    EditReplace(GetLastElement(), nullptr, e, 1);
    return 1;
}
