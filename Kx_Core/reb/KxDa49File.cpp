// KxDa49File: the record layout of "Datenart 049".

#include "reb/KxDa49File.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"

namespace
{
// Translates "Datenart 049" records to polylines and back, using the record number instead of a
// repeated name to link them. Loading depends on the file order, since a numbered record extends
// the polyline begun last. RefusalOf keeps the number within its two columns.
constexpr int kDa49Field = 8;
constexpr unsigned kDa49TooLongText = 6090;

void RegisterStringsDa49File(kxw::ResourceRegistry& registry)
{
    registry.AddString(QStringLiteral(KXW_MODULE_NAME), kDa49TooLongText,
                       QString::fromUtf8("Die Linie %1 hat mehr als %2 Datensätze und kann in der Datenart 049 nicht "
                                         "gespeichert werden. Die Datei wurde nicht geschrieben."));
}
} // namespace

KXW_REGISTER_RESOURCES(KxDa49File)
{
    RegisterStringsDa49File(r);
}

KxDa49File::KxDa49File() : KxRebNameListFile(102, 49)
{
}

void KxDa49File::LoadRecord(const char16_t* record)
{
    // A file that starts with a continuation record still gets a polyline to hold its names.
    if (GetInt(record, 10, 2) <= 1 || !HasPolyline()) BeginPolyline();
    for (int field = 0; field < kNamesPerRecord; ++field) {
        const QString name = NameField(record, 12 + field * 10, kDa49Field);
        if (name.isEmpty()) return;
        AddName(name);
    }
}

QStringList KxDa49File::FormatPolyline(const QStringList& names) const
{
    const QString prefix = QStringLiteral("49     10 ");
    QStringList lines;
    int number = 1;
    QString line = prefix + QString::number(number).rightJustified(2);
    int inRecord = 0;
    for (const QString& name : names) {
        if (inRecord == kNamesPerRecord) {
            lines.append(line);
            line = prefix + QString::number(++number).rightJustified(2);
            inRecord = 0;
        }
        // Two blanks separate the eight-character names, so they start at offsets 12, 22, 32 and
        // so on, where LoadRecord looks for them.
        if (inRecord > 0) line += QStringLiteral("  ");
        line += name.right(kDa49Field).rightJustified(kDa49Field);
        ++inRecord;
    }
    // An empty name list still yields one record, with number 1 and no names.
    lines.append(line);
    return lines;
}

QString KxDa49File::RefusalOf(const Polyline& polyline) const
{
    // Rounds up: 693 names need 99 records and pass, 694 need 100 and are refused.
    const qsizetype records = (polyline.names.size() + kNamesPerRecord - 1) / kNamesPerRecord;
    if (records <= kMaxRecords) return QString();
    return kxw::StringTable::Load(kDa49TooLongText).arg(polyline.name).arg(kMaxRecords);
}
