/*
 * Copies a DXF file to an output while letting TransformEntity change the objects that carry
 * coordinates. Execute gathers the group pairs of one object and gives it to Flush as soon as the
 * next one begins. Flush first lets FollowSections note the section, then asks IsHanded whether
 * the object is to be transformed, and writes it. Section and block name are kept between the
 * objects, so these must pass in file order. Whatever is not changed goes out with its original
 * bytes.
 */
#include "dxf/KxDXFtransLink.h"

#include "objects/KxDataSetTable.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>

namespace kxdxftranslink
{
const KxDataSetTableString kStringsDxfTransLink[] = {
    {5327, "Das Dateiende der DXF-Datei '%s' ist nicht korrekt. Bitte überprüfen Sie die letzten Zeilen der "
           "DXF-Datei!"},
};
constexpr unsigned kMissingEndText = 5327;
/// Group 101 begins an embedded object, which runs to the end of the object that holds it.
constexpr int kEmbeddedObjectCode = 101;
/// The progress is shown every this many objects.
constexpr std::int64_t kProgressStep = 2048;

/// A line without its line end; the end goes to `end`.
QByteArray StripLineEnd(const QByteArray& line, QByteArray* end)
{
    // Takes off all trailing CR and LF characters, so "0\r\n" gives "0" and the end "\r\n".
    qsizetype n = line.size();
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
        --n;
    *end = line.mid(n);
    return line.left(n);
}

// The integer groups whose values are padded to six places when they are written anew.
bool IsRightAligned(unsigned code)
{
    return code == 62 || (code >= 70 && code <= 79);
}
} // namespace kxdxftranslink

KXW_REGISTER_RESOURCES(KxDXFtransLink)
{
    KxRegisterTableStrings(r, kxdxftranslink::kStringsDxfTransLink);
}

struct KxDXFtransLink::Object
{
    // The four lists run in parallel: index i is the same pair in each. TransformEntity gets only
    // codes and values, so after it has inserted pairs the raw lists no longer match them by
    // index.
    QList<unsigned> codes;
    QStringList values;
    QList<QByteArray> rawCodes, rawValues;

    void Clear()
    {
        codes.clear();
        values.clear();
        rawCodes.clear();
        rawValues.clear();
    }
    bool IsEmpty() const { return codes.isEmpty(); }
    QString Name() const { return values.isEmpty() ? QString() : values.first(); }
    /// The value of the first group `code` after the name; `fallback` without one.
    QString Value(unsigned code, const QString& fallback = QString()) const
    {
        // Begins at 1 because pair 0 is the name itself. With a repeated code the first one wins.
        for (qsizetype i = 1; i < codes.size(); ++i)
            if (codes[i] == code) return values[i];
        return fallback;
    }
};

QByteArray KxDXFtransLink::FormatPair(unsigned code, const QString& value, const QByteArray& lineEnd)
{
    // Code 62 with the value "7" gives " 62" and "     7"; code 10 with "12.5" gives " 10" and
    // "12.5". Codes of four digits are not cut.
    const QByteArray codeLine = QByteArray::number(code).rightJustified(3, ' ');
    const QByteArray text = value.toLatin1();
    const QByteArray valueLine = kxdxftranslink::IsRightAligned(code) ? text.trimmed().rightJustified(6, ' ') : text;
    return codeLine + lineEnd + valueLine + lineEnd;
}

int KxDXFtransLink::Execute(const QString& input, QIODevice& output, KxFeedback& feedback)
{
    QFile file(input);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    // At least 1, so that the percentage never divides by 0.
    const double size = std::max<double>(1.0, static_cast<double>(file.size()));
    // The state of an earlier run is cleared, so that this file does not start inside the old
    // section or block.
    m_section = Section::None;
    m_bStop = false;
    SetBlockName(QString());
    Object object;
    std::int64_t objects = 0;
    bool embedded = false;
    while (!file.atEnd()) {
        QByteArray codeEnd, valueEnd;
        const QByteArray codeRaw = file.readLine();
        if (codeRaw.isEmpty()) return 0;
        const QByteArray codeText = kxdxftranslink::StripLineEnd(codeRaw, &codeEnd).trimmed();
        if (codeText.isEmpty() && file.atEnd()) break; // a last empty line after EOF
        bool ok = false;
        const int code = codeText.toInt(&ok);
        // A code at the very end of the file has no value line, so the pair is incomplete and the
        // run fails, as it does for a negative or unreadable code.
        if (!ok || code < 0 || file.atEnd()) return 0;
        const QByteArray valueRaw = file.readLine();
        const QByteArray valueText = kxdxftranslink::StripLineEnd(valueRaw, &valueEnd);
        // Header variables start at group 9; the header's own SECTION object is still open at the first one.
        const bool inHeader = m_section == Section::Header ||
                              (object.Name() == QLatin1String("SECTION") && object.Value(2) == QLatin1String("HEADER"));
        // Outside the header a group 9 is an ordinary pair and must not split its object.
        const bool starts = code == 0 || (code == 9 && inHeader);
        if (starts && !object.IsEmpty()) {
            if (!Flush(object, output) || m_bStop) return 0;
            // The progress is asked at 2048, 4096 and so on, and a refusal ends the run with 0.
            // Objects flushed until then are already in the output.
            if (++objects % kxdxftranslink::kProgressStep == 0 && !feedback.Progress(100.0 * file.pos() / size))
                return 0;
        }
        // The pairs of an embedded object are dropped: their coordinates would go out untransformed.
        if (starts)
            embedded = false;
        else if (code == kxdxftranslink::kEmbeddedObjectCode)
            embedded = true;
        // The flag is set before this test, so the 101 pair itself is dropped too. It stays set
        // until a pair begins the next object.
        if (embedded)
            continue;
        object.codes.append(static_cast<unsigned>(code));
        // Value texts are taken byte for byte (Latin-1 keeps every byte), so that they go back out unchanged.
        object.values.append(QString::fromLatin1(valueText));
        object.rawCodes.append(codeRaw);
        object.rawValues.append(valueRaw);
    }
    // The last object, normally EOF, has no follower that would flush it, so it goes out here.
    if (object.IsEmpty())
        feedback.Note(QStringLiteral("DxfRead"),
                      kxw::Format(kxw::StringTable::Load(kxdxftranslink::kMissingEndText), input));
    else if (!Flush(object, output) || m_bStop)
        return 0;
    return feedback.Progress(100.0) ? 1 : 0;
}

void KxDXFtransLink::FollowSections(const Object& object)
{
    const QString name = object.Name();
    // Needs an object with at least one pair. Header variables begin with 9 and cannot switch the
    // section.
    if (object.codes.first() != 0) return;
    if (name == QLatin1String("ENDSEC")) {
        if (m_section == Section::Blocks) SetBlockName(QString());
        m_section = Section::None;
        return;
    }
    if (name != QLatin1String("SECTION")) return;
    // A section with a name not listed, such as CLASSES, becomes Other, and its objects are copied
    // untouched.
    const QString section = object.Value(2);
    if (section == QLatin1String("HEADER"))
        m_section = Section::Header;
    else if (section == QLatin1String("TABLES"))
        m_section = Section::Tables;
    else if (section == QLatin1String("BLOCKS"))
        m_section = Section::Blocks;
    else if (section == QLatin1String("ENTITIES"))
        m_section = Section::Entities;
    else if (section == QLatin1String("OBJECTS"))
        m_section = Section::Objects;
    else
        m_section = Section::Other;
}

bool KxDXFtransLink::IsHanded(const Object& object) const
{
    const QString name = object.Name();
    // FollowSections has already switched the section when SECTION arrives here. Without this test
    // the SECTION object of the blocks would be handed on, as it begins with code 0.
    if (object.codes.first() == 0 && (name == QLatin1String("SECTION") || name == QLatin1String("ENDSEC")))
        return false;
    switch (m_section) {
    case Section::Header:
        return object.codes.first() == 9 && (name == QLatin1String("$EXTMIN") || name == QLatin1String("$EXTMAX"));
    case Section::Tables:
        return name == QLatin1String("VPORT");
    case Section::Blocks:
        return object.codes.first() == 0;
    case Section::Entities:
        // Group 67 is 1 for paper space and may be left out for model space, hence the default
        // "0". Paper space entities are therefore copied as they are, apart from the VIEWPORT. The
        // value is trimmed because it may be padded with blanks.
        return name == QLatin1String("VIEWPORT") || object.Value(67, QStringLiteral("0")).trimmed().toInt() == 0;
    case Section::Objects:
        return name == QLatin1String("ACDB_MLEADEROBJECTCONTEXTDATA_CLASS") ||
               name == QLatin1String("ACDB_TEXTOBJECTCONTEXTDATA_CLASS");
    default:
        return false;
    }
}

int KxDXFtransLink::Flush(Object& object, QIODevice& output)
{
    // Has to come first, as IsHanded and the block name below depend on the section this object
    // belongs to.
    FollowSections(object);
    if (IsHanded(object)) {
        // Set before the BLOCK object is transformed; the name then holds for the entities after
        // it, until the next BLOCK or the ENDSEC.
        if (m_section == Section::Blocks && object.Name() == QLatin1String("BLOCK")) SetBlockName(object.Value(2));
        if (m_section == Section::Entities) SetBlockName(QString());
        // TransformEntity changes the lists in place, so the old state is kept for the comparison
        // below.
        const QList<unsigned> oldCodes = object.codes;
        const QStringList oldValues = object.values;
        TransformEntity(&object.codes, &object.values);
        QByteArray lineEnd;
        // New and changed pairs take the line end of the object's first line, so a file with CR LF
        // keeps it throughout.
        kxdxftranslink::StripLineEnd(object.rawCodes.first(), &lineEnd);
        if (lineEnd.isEmpty()) lineEnd = "\n";
        QByteArray out;
        // The transformer only changes values and inserts pairs: a pair whose code follows the old ones in
        // order is the old pair, any other one was inserted.
        qsizetype j = 0;
        for (qsizetype i = 0; i < object.codes.size(); ++i) {
            const unsigned code = object.codes[i];
            const QString& value = object.values[i];
            // Old codes 0, 10, 20 and new codes 0, 62, 10, 20: 0 matches, 62 meets the waiting 10
            // and counts as inserted, then 10 and 20 match. The current value goes out in each
            // case; the match only decides whether the raw bytes can be used again, which keeps
            // the number format of unchanged values.
            if (j < oldCodes.size() && oldCodes[j] == code) {
                out +=
                    value == oldValues[j] ? object.rawCodes[j] + object.rawValues[j] : FormatPair(code, value, lineEnd);
                ++j;
                continue;
            }
            out += FormatPair(code, value, lineEnd);
        }
        object.Clear();
        // A short write counts as failure and makes Execute stop with 0.
        return output.write(out) == out.size() ? 1 : 0;
    }
    QByteArray out;
    // Built from the raw lines, so blanks, number formats and line ends stay exactly as read.
    for (qsizetype i = 0; i < object.codes.size(); ++i)
        out += object.rawCodes[i] + object.rawValues[i];
    object.Clear();
    return output.write(out) == out.size() ? 1 : 0;
}
