/*
 * Reads and writes GEOgraf polyline files, in which a polyline is an object code followed by its
 * point names in brackets. Open for reading parses the whole file into m_polylines, and Read then
 * walks through that list with two cursors, one for the polyline and one for its item. Writing
 * keeps no list: a header record opens a bracket, the names follow, and the next header or Close
 * ends it. Names that the parser could not take apart again are written all the same, counted, and
 * reported by Close.
 */
#include "geograf/KxHhkPolFile.h"

#include "platform/KxResourceRegistry.h"
#include "stdfile/KxObjInfoText.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QRegularExpression>
#include <algorithm>

namespace
{
constexpr unsigned kHhkPolFilePicture = 1085;

const QString& HhkPolFileModule()
{
    static const QString module = QStringLiteral("GEOgraf");
    return module;
}

bool HhkPolFileIsArcMark(const QString& item)
{
    return item.compare(QStringLiteral("R"), Qt::CaseInsensitive) == 0;
}

/// Adds the items of one line's text (after its "(" or the whole line) to the polyline; ")" ends the line.
void HhkPolFileAddItems(const QString& text, KxHhkPolFile::Polyline& polyline)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // The closing bracket is recognised only when blanks set it apart, which is why Write puts one
    // before it; in "A3)" it would remain part of the name.
    for (const QString& item : text.split(blanks, Qt::SkipEmptyParts)) {
        if (item == u")")
            return;
        polyline.items.append(item);
    }
}

/// Joins each arc mark "R" with the item after it, which may stand on a later line of the polyline.
KxHhkPolFile::Polyline HhkPolFileJoinArcs(KxHhkPolFile::Polyline polyline)
{
    QStringList joined;
    for (qsizetype k = 0; k < polyline.items.size(); ++k) {
        // An "R" with nothing after it stays an item of its own. Otherwise "R", "25.5" become the
        // one item "R 25.5"; since items are split at blanks, an item containing a blank can come
        // only from here.
        if (HhkPolFileIsArcMark(polyline.items[k]) && k + 1 < polyline.items.size()) {
            joined.append(polyline.items[k] + u' ' + polyline.items[k + 1]);
            ++k;
        } else {
            joined.append(polyline.items[k]);
        }
    }
    polyline.items = joined;
    return polyline;
}

void HhkPolFileCopyName(const QString& text, char16_t* name)
{
    if (!name)
        return;
    // A longer text keeps its last characters and a shorter one is filled with blanks on the left.
    // No terminator is written, so the target must hold kNameLength characters.
    const QString padded = text.right(KxStdFile::kNameLength).rightJustified(KxStdFile::kNameLength, u' ');
    std::copy(padded.utf16(), padded.utf16() + KxStdFile::kNameLength, name);
}
} // namespace

KXW_REGISTER_RESOURCES(KxHhkPolFile)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), KxHhkPolFile::kUnreadableNamesText,
                QString::fromUtf8("%Id Punktnamen enthalten Leerzeichen oder Klammern, beginnen mit \"*\" oder lauten "
                                  "\"R\". Sie wurden geschrieben, können aus der GEOgraf-Polyliniendatei aber nicht "
                                  "wieder gelesen werden."));
}

KxHhkPolFile::KxHhkPolFile()
{
    SetType(kType);
    m_bUniqueNames = 1;
}

KxHhkPolFile::~KxHhkPolFile() = default;

std::vector<KxHhkPolFile::Polyline> KxHhkPolFile::ParseLines(const QStringList& lines)
{
    std::vector<Polyline> polylines;
    bool started = false;
    Polyline current;
    for (const QString& line : lines) {
        if (line.startsWith(u'*'))
            continue;
        const qsizetype open = line.indexOf(u'(');
        if (open >= 0) {
            // A polyline is added to the result when the next "(" appears or the lines end, since
            // its items may spread over several lines. "0205 ( A1 R 25.5 A2 )" gives code "0205"
            // and the items "A1", "R 25.5", "A2".
            if (started)
                polylines.push_back(HhkPolFileJoinArcs(current));
            current = Polyline{line.left(open).trimmed(), {}};
            started = true;
            HhkPolFileAddItems(line.mid(open + 1), current);
        } else if (started) {
            HhkPolFileAddItems(line, current);
        }
    }
    if (started)
        polylines.push_back(HhkPolFileJoinArcs(current));
    return polylines;
}

bool KxHhkPolFile::IsUnreadableName(const QString& name)
{
    const QString trimmed = name.trimmed();
    // These are the cases the parser would misread: "P 12" would come back as the two points "P"
    // and "12", and a "(" would begin a new polyline.
    return trimmed.contains(u' ') || trimmed.contains(u'(') || trimmed.contains(u')') || trimmed.startsWith(u'*') ||
           HhkPolFileIsArcMark(trimmed);
}

void KxHhkPolFile::ReadPolylines()
{
    QStringList lines;
    QString line;
    // Calls the base class explicitly, because Read of this class delivers parsed records, not
    // text lines. Numbers start at 1 and a negative result ends the file.
    for (std::uint64_t number = 1; KxFile::Read(line, number, 0) >= 0; ++number)
        lines.append(line);
    m_polylines = ParseLines(lines);
    m_polyline = 0;
    m_item = -1;
}

int KxHhkPolFile::Open(const QString& path, int mode)
{
    SetFileName(path);
    // Cleared before the file is opened, so that a failed Open leaves no polylines of an earlier
    // file behind.
    m_polylines.clear();
    m_bOpen = false;
    m_nUnreadable = 0;
    if (!KxFile::Open(path, mode, 13, 26))
        return 0;
    m_bWriting = mode >= 2;
    if (!m_bWriting)
        ReadPolylines();
    return 1;
}

std::int64_t KxHhkPolFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                                double* z, tag_OBJINFO* info, QString*)
{
    // Record 1 starts again from the first polyline. Other record numbers are not used for
    // positioning, so records can only be read in sequence.
    if (record <= 1) {
        m_polyline = 0;
        m_item = -1;
    }
    std::uint32_t flags = 0;
    double radius = 0;
    if (info)
        KxObjectTypes::ResetObjInfo(info);
    // Captures by reference, so it hands out the flags and radius as they stand when it is called.
    // The file holds no coordinates: x is the radius for an arc and 0 otherwise.
    const auto deliver = [&](std::int64_t result) {
        if (validity)
            *validity = flags;
        if (x)
            *x = radius;
        if (y)
            *y = 0;
        if (z)
            *z = 0;
        return result;
    };
    if (m_polyline >= m_polylines.size())
        return deliver(-1);
    const Polyline& polyline = m_polylines[m_polyline];
    if (m_item < 0) {
        flags = kHeaderRecord;
        HhkPolFileCopyName(QStringLiteral("POL_%1").arg(m_polyline + 1), name);
        if (info && !polyline.code.isEmpty())
            KxObjInfoText::FromString(polyline.code, info, 0);
    } else {
        const QString& item = polyline.items[m_item];
        if (item.startsWith(QStringLiteral("R "))) {
            flags = 1;
            radius = GetDouble(item.mid(2));
            HhkPolFileCopyName(QString(), name);
        } else {
            flags = kValidHeight;
            HhkPolFileCopyName(item, name);
        }
    }
    // The header has item -1, so this step leads to item 0; a polyline without items is left right
    // after its header.
    if (++m_item >= polyline.items.size()) {
        ++m_polyline;
        m_item = -1;
    }
    return deliver(1);
}

int KxHhkPolFile::Write(const char16_t* name, double, double, double, std::uint32_t validity, const tag_OBJINFO* info,
                        const QString*)
{
    if (validity & kHeaderRecord) {
        // A new header first closes the polyline before it; m_bOpen records that a bracket is
        // still open.
        if (m_bOpen && !KxFile::Write(QStringLiteral(" )"), 0))
            return 0;
        const QString code = info ? KxObjectTypes::CodeFromObjInfo(*info).trimmed() : QString();
        m_bOpen = true;
        return KxFile::Write((code.isEmpty() ? QStringLiteral("0") : code) + QStringLiteral(" ( "), 2);
    }
    // A point before the first header belongs to no polyline and is refused.
    if (!m_bOpen)
        return 0;
    const QString text = name ? QString::fromUtf16(name, kNameLength).trimmed() : QString();
    // A record with a blank name writes nothing and still counts as success.
    if (text.isEmpty())
        return 1;
    if (IsUnreadableName(text))
        ++m_nUnreadable;
    return KxFile::Write(text, 0);
}

int KxHhkPolFile::Close(int mode)
{
    // The last polyline has no header after it to close it, so its bracket is written here, before
    // the file is closed.
    if (m_bOpen)
        KxFile::Write(QStringLiteral(" )"), 0);
    m_bOpen = false;
    if (m_bWriting && m_nUnreadable > 0)
        GetFeedback().Ask(HhkPolFileModule(), 0, kHhkPolFilePicture, 0, kUnreadableNamesText,
                          static_cast<qint64>(m_nUnreadable));
    m_bWriting = false;
    m_nUnreadable = 0;
    m_polylines.clear();
    return KxFile::Close(mode);
}
