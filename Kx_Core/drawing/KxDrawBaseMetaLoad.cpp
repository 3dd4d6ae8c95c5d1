// KxDrawBase: reading the drawing text metafile - LoadMetaFile over a line range of a KxFile (strictly
// sequential reads, fixed fields parsed on views of the line) and LoadMetaLine for the element and state
// records.

#include "drawing/KxDrawBase.h"

#include "drawing/KxCredentialStore.h"
#include "drawing/KxDrawResources.h"
#include "drawing/KxDrawTexts.h"
#include "drawing/KxPolyVertex.h"
#include "files/KxFile.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "platform/KxWaitCursor.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QDir>
#include <QFileInfo>
#include <QRect>
#include <QString>
#include <QStringView>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace
{
/// The longest line taken as a view; longer lines are read as a whole string.
constexpr std::uint64_t kMetaLoadViewWidth = 65536;

// Returns a view into the line, clipped to what is there: with 12 characters, start 4 and width 10
// give the 8 left. A start at or past the end gives an empty view. Callers may therefore pass the
// whole line size as width to mean "the rest". The view shares the line's characters and ends with
// them.
QStringView MetaLoadField(QStringView line, qsizetype start, qsizetype width)
{
    if (start >= line.size()) return {};
    return line.mid(start, std::min(width, line.size() - start));
}

double MetaLoadDouble(QStringView line, qsizetype start, qsizetype width, int* error = nullptr)
{
    // Set before the field is looked at: a field the line leaves off returns 0.0 with code 1,
    // which the position checks accept because they reject code 2 alone.
    if (error) *error = 1;
    const QStringView field = MetaLoadField(line, start, width);
    if (field.isEmpty()) return 0.0;
    return GetDouble(reinterpret_cast<const char16_t*>(field.utf16()), 0, field.size(), 1, error);
}

// A missing field gives 0 with no error report, so a caller for whom 0 and "not there" differ must
// test the line's length itself, as the "tr" colour in LoadMetaText does.
int MetaLoadInt(QStringView line, qsizetype start, qsizetype width)
{
    const QStringView field = MetaLoadField(line, start, width);
    if (field.isEmpty()) return 0;
    return static_cast<int>(GetInt(reinterpret_cast<const char16_t*>(field.utf16()), 0, field.size(), nullptr));
}

/// True when a field holds characters that make no number.
bool MetaLoadBad(QStringView line, qsizetype start, qsizetype width)
{
    int error = 0;
    MetaLoadDouble(line, start, width, &error);
    return error == 2;
}

/// A position field of the record holds characters that make no number. A field the line leaves off (a
/// record written without its trailing fields) is no fault: it counts as 0.
bool MetaLoadBadPosition(QStringView line, bool oldForm)
{
    // Old records hold x and y in seven columns each (4-10, 11-17), new ones in ten (4-13, 14-23).
    // The wrong flag would cut the numbers in the wrong place.
    if (oldForm) return MetaLoadBad(line, 4, 7) || MetaLoadBad(line, 11, 7);
    return MetaLoadBad(line, 4, 10) || MetaLoadBad(line, 14, 10);
}

/// x and y of a new-form record read once; false when MetaLoadBadPosition rejects the line.
bool MetaLoadPosition(QStringView line, double& x, double& y)
{
    int errorX = 0, errorY = 0;
    // Both fields are parsed before the verdict, so x and y are overwritten even when the result
    // is false; use them after true alone.
    x = MetaLoadDouble(line, 4, 10, &errorX);
    y = MetaLoadDouble(line, 14, 10, &errorY);
    return errorX != 2 && errorY != 2;
}

/// Column 3 of a "p" line: '0' starts a block, '1' continues it; 0 for any other line.
char16_t MetaLoadBlockMark(QStringView line)
{
    // The test takes the lower-case letter alone, so an old-form "P" line yields 0 and ends a
    // slope border.
    return line.size() > 3 && line[0] == u'p' ? line[3].unicode() : 0;
}

/// A vertex of a slope border: x, y, z and the bulge of a "p" line.
tagPOLYVERTEX MetaLoadBorderVertex(QStringView line)
{
    tagPOLYVERTEX v;
    v.x = MetaLoadDouble(line, 4, 10);
    v.y = MetaLoadDouble(line, 14, 10);
    // z is taken when its whole field is there (24 + 10 = 34 characters); on a shorter line it
    // keeps the value the vertex was created with.
    if (line.size() >= 34) v.z = MetaLoadDouble(line, 24, 10);
    // The bulge field is 25 columns wide, but ten of them (44 + 10 = 54) are enough for it to be
    // read.
    if (line.size() >= 54) {
        int error = 0;
        v.bulge = MetaLoadDouble(line, 44, 25, &error);
        // An unreadable bulge costs the curve, not the vertex. LoadMetaVertex treats its lines by
        // the same rule.
        if (error >= 2) v.bulge = 0.0;
    }
    return v;
}

/// The path with each missing part matched without regard to case in its folder (files made on Windows
/// name their pictures in any case); the path itself when nothing matches.
QString MetaLoadResolveCase(const QString& path)
{
    // An exact match ends the search at once, so folders are listed only for paths that do not
    // exist as written.
    if (QFileInfo::exists(path)) return path;
    // Splitting drops the empty part before a leading slash, so the root is put back here; a
    // relative path starts empty and is looked up from ".".
    QString resolved = path.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        const QDir dir(resolved.isEmpty() ? QStringLiteral(".") : resolved);
        // The exact spelling is tried first in each folder, so where two names differ in case
        // alone the one written in the record wins.
        QString found = dir.exists(part) ? part : QString();
        if (found.isEmpty())
            for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    found = entry;
                    break;
                }
        // One unmatched part gives up the whole search. The caller gets the path as written, not a
        // half-resolved one, and can show it in its message.
        if (found.isEmpty()) return path;
        // The slash is added only when needed: "/" and "a" make "/a", then "b" makes "/a/b".
        resolved = resolved.isEmpty() || resolved.endsWith(u'/') ? resolved + found : resolved + u'/' + found;
    }
    return resolved;
}

/// A picture name of a record (parts separated by backslashes or slashes) combined with the metafile's
/// folder; an absolute name stays.
QString MetaLoadPicturePath(QString name, const QString& folder)
{
    // Must come before cleanPath and the split into parts: outside Windows a backslash is an
    // ordinary character of a file name and would not separate folders.
    name.replace(u'\\', u'/');
    return MetaLoadResolveCase(QDir::cleanPath(QDir(folder).absoluteFilePath(name)));
}

// A comparison of text, so path must already be absolute and cleaned. The closing slash on the
// root keeps "/maps2/x" from counting as inside "/maps". The folder itself does not count as
// inside.
bool MetaLoadInsideFolder(const QString& path, const QString& folder)
{
    // An empty name would make QDir stand for the current directory, so it is refused first.
    if (folder.isEmpty()) return false;
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    return path.startsWith(root.endsWith(u'/') ? root : root + u'/');
}

/// The cache file of a web-map record: a name without ".." that lies in the metafile's folder (relative
/// names count from there) or in the map cache folder; false for any other name.
bool MetaLoadCachePath(const QString& cache, const QString& folder, const QString& cacheFolder, QString& path)
{
    QString name = cache.trimmed();
    name.replace(u'\\', u'/');
    // Tested on the name as written, because cleanPath below would resolve ".." away. Whole parts
    // are compared: "a/../b" is refused, "a..b" passes.
    if (name.isEmpty() || name.split(u'/').contains(QStringLiteral(".."))) return false;
    const QString full = QDir::cleanPath(QDir(folder).absoluteFilePath(name));
    // Either folder will do. On refusal the output path is left untouched, so the caller must not
    // use it after false.
    if (!MetaLoadInsideFolder(full, folder) && !MetaLoadInsideFolder(full, cacheFolder)) return false;
    path = MetaLoadResolveCase(full);
    return true;
}

/// What the error list is told of a record LoadMetaLine did not (wholly) take; `record` is the line's start.
QString MetaLoadReason(int result, QStringView record)
{
    const QString start = record.left(40).toString();
    switch (result) {
    case KxDrawBase::kMetaNoLayers:
        return kxw::Format(QStringLiteral("der Layer-Datensatz \"%s\" wird übergangen: der Zeichnung fehlt die "
                                          "Layertabelle."),
                           start);
    // Unlike the other reasons, this one tells of a record that was partly applied: LoadMetaLine
    // has already set the line factor when it returns this code.
    case KxDrawBase::kMetaNoLineTypes:
        return kxw::Format(QStringLiteral("der Linienart-Datensatz \"%s\" wird ohne Linientyp übernommen: der "
                                          "Zeichnung fehlt die Linientypentabelle."),
                           start);
    case KxDrawBase::kMetaNoSymbols:
        return kxw::Format(QStringLiteral("der Symbol-Datensatz \"%s\" wird übersprungen: der Zeichnung fehlt die "
                                          "Symboltabelle."),
                           start);
    default:
        return kxw::Format(
            QStringLiteral("der Datensatz \"%s\" enthält keine lesbaren Koordinaten und wird übersprungen."), start);
    }
}

// Length without trailing blanks, counting spaces alone. The line itself stays whole, so column
// numbers still hold for it.
qsizetype MetaLoadTrimmedLength(QStringView line)
{
    qsizetype n = line.size();
    while (n > 0 && line[n - 1] == u' ')
        --n;
    return n;
}
} // namespace

// Picks the reader by the first letter; for c, p, s and t the case of the letter also tells the
// new column layout from the old. State records change the current layer, font, alignment, line
// style, pen or pattern, while the others add elements, so records must come in file order. The
// result is kMetaRead or the reason MetaLoadReason puts into words.
int KxDrawBase::LoadMetaLine(QStringView line, int insert, const QString& folder)
{
    if (line.isEmpty()) return kMetaRead;
    const qsizetype size = line.size();
    const char16_t letter = line[0].unicode();
    switch (letter) {
    case u'c':
    case u'C':
        // An insert skips layer records, and this test comes before the one for the table, so a
        // missing layer table is not reported then.
        if (insert) return kMetaRead;
        if (!m_pLayers) return kMetaNoLayers;
        SetLayer(MetaLoadField(line, letter == u'c' ? 4 : 32, size).toString(), 0);
        return kMetaRead;
    case u'f':
    case u'F':
        SetFont(MetaLoadInt(line, 1, 3), MetaLoadDouble(line, 4, 7), MetaLoadDouble(line, 11, 7));
        return kMetaRead;
    case u'x':
    case u'X':
        SetTextAlign(MetaLoadInt(line, 1, 3));
        return kMetaRead;
    case u'l':
    case u'L':
        // A line of more than 14 characters carries a factor in columns 4-13 and a line type name
        // from column 14; a shorter one holds just a number and gets the factor 1.0.
        if (size > 14) {
            const QStringView name = MetaLoadField(line, 14, size).left(MetaLoadTrimmedLength(line) - 14);
            const double factor = MetaLoadDouble(line, 4, 10);
            if (name.isEmpty() || !m_pLineTypes) {
                // The cast picks the overload that takes a line type pointer. The factor still
                // takes effect when there is no name or no table to look it up in.
                SetLineStyle(static_cast<KxLineType*>(nullptr), factor);
                return name.isEmpty() ? kMetaRead : kMetaNoLineTypes;
            }
            SetLineStyle(name.toString(), factor);
        } else {
            SetLineStyle(MetaLoadInt(line, 1, 3), 1.0);
        }
        return kMetaRead;
    case u'n':
    case u'N':
        // A "." or "+" in column 4 marks a pen packed into bits; without it the number goes
        // through SetOldPen.
        if (size > 4 && (line[4] == u'.' || line[4] == u'+')) {
            std::uint32_t byte = static_cast<std::uint32_t>(MetaLoadInt(line, 1, 3)) & 0xFFu;
            // The low four bits may be 0 to 9; a larger value becomes 1 and the high four stay.
            // For example 300 is masked to 0x2C, becomes 0x21 here, and gives the pen 0x21000000.
            if ((byte & 0x0Fu) > 9) byte = (byte & 0xF0u) | 1u;
            std::uint32_t pen = byte << 24;
            if (line[4] == u'+')
                pen |= kPenOwnColor | (static_cast<std::uint32_t>(MetaLoadInt(line, 5, 9)) & kPenColorMask);
            SetPen(pen);
        } else {
            SetOldPen(MetaLoadInt(line, 1, 3));
        }
        return kMetaRead;
    case u'h':
        SetPattern(GetPattern(MetaLoadField(line, 24, size).toString()), MetaLoadDouble(line, 4, 10),
                   MetaLoadDouble(line, 14, 10), MetaLoadInt(line, 1, 3));
        return kMetaRead;
    case u'p':
    case u'P':
        return LoadMetaVertex(line, folder);
    case u's':
    case u'S':
        return LoadMetaSymbol(line, folder);
    case u't':
    case u'T':
        return LoadMetaText(line);
    // Unknown letters count as read. LoadMetaFile relies on this: the kinds it handles itself,
    // such as "i", "q" or "o", pass through here and are examined afterwards.
    default:
        return kMetaRead;
    }
}

// Feeds one vertex to the polyline being buffered by AddToLine; number 0 starts a new block. The
// element appears in the list later, when AddNewPolyLine or the like closes the buffer.
int KxDrawBase::LoadMetaVertex(QStringView line, const QString& folder)
{
    const qsizetype size = line.size();
    const int draw = MetaLoadInt(line, 1, 3);
    // The first vertex of a block names its element: without a text the element has no name, whatever the
    // block before was called.
    const QString none;
    if (line[0] == u'P') {
        if (MetaLoadBadPosition(line, true)) return kMetaUnreadable;
        // Old records have no z and no bulge, so both go in as 0. The gap in columns 18-24 needs
        // its full width, hence 25 characters.
        AddToLine(MetaLoadDouble(line, 4, 7), MetaLoadDouble(line, 11, 7), draw, 0.0,
                  size >= 25 ? MetaLoadDouble(line, 18, 7) : 0.0, 0.0, draw == 0 ? &none : nullptr,
                  draw == 0 ? &none : nullptr);
        return kMetaRead;
    }
    double x = 0.0, y = 0.0;
    if (!MetaLoadPosition(line, x, y)) return kMetaUnreadable;
    const double z = size >= 34 ? MetaLoadDouble(line, 24, 10) : 0.0;
    const double gap = size >= 44 ? MetaLoadDouble(line, 34, 10) : 0.0;
    double bulge = 0.0;
    if (size >= 54) {
        int error = 0;
        bulge = MetaLoadDouble(line, 44, 25, &error);
        if (error >= 2) bulge = 0.0;
    }
    // Name and object info belong to the element, not the vertex, so the text from column 69 on is
    // looked at for the first vertex of a block alone.
    const QStringView text = draw == 0 && size >= 70 ? MetaLoadField(line, 69, size) : QStringView();
    const qsizetype bar = text.indexOf(u'|');
    // Text without a bar is not taken as a name: the element stays unnamed.
    if (bar < 0) {
        AddToLine(x, y, draw, z, gap, bulge, draw == 0 ? &none : nullptr, draw == 0 ? &none : nullptr);
        return kMetaRead;
    }
    QStringView first = text.left(bar);
    while (!first.isEmpty() && first[0] == u' ')
        first = first.mid(1);
    const QString name = first.toString();
    // The split is at the first bar, so later ones stay in the info: " Road|a|b" gives the name
    // "Road" and the info "a|b". The folder is passed along for the links in it.
    const QString objInfo = ReplaceHyperlinks(text.mid(bar + 1).toString(), folder, 1);
    AddToLine(x, y, draw, z, gap, bulge, &name, &objInfo);
    return kMetaRead;
}

int KxDrawBase::LoadMetaSymbol(QStringView line, const QString& folder)
{
    const qsizetype size = line.size();
    const bool oldForm = line[0] == u'S';
    // Checked before the symbol table, so a record with a bad position is reported as unreadable
    // even in a drawing that has no table.
    if (MetaLoadBadPosition(line, oldForm)) return kMetaUnreadable;
    if (!GetSymbols()) return kMetaNoSymbols;
    if (oldForm) {
        // Size and angle are read at their full widths of seven: the size from 18-24 (where the old records
        // put it), the angle from 25-31, so that column 25 belongs to the angle alone.
        const QString label = size > 35 ? MetaLoadField(line, 35, size).toString() : QString();
        AddSymbol(MetaLoadInt(line, 32, 3), MetaLoadDouble(line, 4, 7), MetaLoadDouble(line, 11, 7),
                  MetaLoadDouble(line, 18, 7), MetaLoadDouble(line, 25, 7), 0.0, &label);
        return kMetaRead;
    }
    const double x = MetaLoadDouble(line, 4, 10), y = MetaLoadDouble(line, 14, 10);
    const double z = MetaLoadDouble(line, 24, 10), symbolSize = MetaLoadDouble(line, 34, 10);
    const double angle = MetaLoadDouble(line, 44, 8);
    const QStringView text = size > 52 ? MetaLoadField(line, 52, size) : QStringView();
    const int number = MetaLoadInt(line, 1, 3);
    // With a number, all text from column 52 on is the label, bars included. Number 0 means the
    // symbol is given by name in that text.
    if (number != 0) {
        const QString label = text.toString();
        AddSymbol(number, x, y, symbolSize, angle, z, &label);
        return kMetaRead;
    }
    const qsizetype bar = text.indexOf(u'|');
    // Without bars the text has fixed columns: the label fills 52-67 (16 characters) and the
    // symbol's name starts at 68.
    if (bar < 0) {
        const QString label = text.left(16).toString();
        AddSymbol(MetaLoadField(line, 68, size).toString(), x, y, symbolSize, angle, z, &label);
        return kMetaRead;
    }
    const QStringView rest = text.mid(bar + 1);
    const qsizetype second = rest.indexOf(u'|');
    // With bars the order is name, label, info: "Tree|T1|old" places the symbol "Tree" labelled
    // "T1" with the info "old". Without a second bar the info pointer is null rather than pointing
    // to an empty string.
    const QString label = (second < 0 ? rest : rest.left(second)).toString();
    const QString objInfo = second < 0 ? QString() : ReplaceHyperlinks(rest.mid(second + 1).toString(), folder, 1);
    AddSymbol(text.left(bar).trimmed().toString(), x, y, symbolSize, angle, z, &label, second < 0 ? nullptr : &objInfo);
    return kMetaRead;
}

int KxDrawBase::LoadMetaText(QStringView line)
{
    const qsizetype size = line.size();
    // Must be tested first: "tr" shares its letter with the new-form text record but sets
    // attributes and adds no element.
    if (line.startsWith(u"tr")) {
        // A line too short for the colour gets 0xFFFFFF; reading the missing field would give 0
        // instead.
        const auto colour = size < 44 ? 0xFFFFFFu : static_cast<std::uint32_t>(MetaLoadInt(line, 44, 8));
        SetTextAttributes(MetaLoadDouble(line, 4, 10), MetaLoadDouble(line, 14, 10), MetaLoadDouble(line, 24, 10),
                          MetaLoadDouble(line, 34, 10), MetaLoadInt(line, 2, 1), MetaLoadInt(line, 3, 1), colour);
        return kMetaRead;
    }
    if (line[0] == u'T') {
        // Old text starts at column 32 and loses its trailing blanks; a line with nothing beyond
        // them is passed over without a report. New-form text further down keeps its blanks.
        const qsizetype length = MetaLoadTrimmedLength(line);
        if (length <= 32) return kMetaRead;
        if (MetaLoadBadPosition(line, true)) return kMetaUnreadable;
        const QString text = line.mid(32, length - 32).toString();
        // Closes the buffered polyline first, so that it stands before the text in the list as it
        // does in the file. The text is added only if that succeeds.
        if (AddNewPolyLine())
            AddNewText(MetaLoadDouble(line, 4, 7), MetaLoadDouble(line, 11, 7), 0.0, MetaLoadDouble(line, 19, 7), text,
                       MetaLoadDouble(line, 25, 7), static_cast<int>(text.size()), 0, 0, nullptr, nullptr, nullptr,
                       nullptr, nullptr);
        return kMetaRead;
    }
    if (size < 53) return kMetaRead;
    double x = 0.0, y = 0.0;
    if (!MetaLoadPosition(line, x, y)) return kMetaUnreadable;
    const QString text = line.mid(52).toString();
    if (AddNewPolyLine())
        AddNewText(x, y, MetaLoadDouble(line, 24, 10),
                   MetaLoadDouble(line, 34, 10), text, MetaLoadDouble(line, 44, 8), static_cast<int>(text.size()), 0, 0,
                   nullptr, nullptr, nullptr, nullptr, nullptr);
    return kMetaRead;
}

// Reads one border from the lines after `line`, which is the last line already used, and returns
// the last line it used itself. With the slope record at 10 and blocks starting at 11 and 14, the
// first call takes 11 to 13 and returns 13; the second goes on from there. Lines stay used up even
// when no border results.
std::int64_t KxDrawBase::LoadSlopeLine(KxFile* file, std::int64_t line, tagDRAWDESC** border, int first)
{
    *border = nullptr;
    std::vector<tagPOLYVERTEX> vertices;
    std::int64_t number = line;
    bool newBlockOrEnd = false;
    for (;;) {
        std::u16string_view chars;
        // Looks one line ahead, but not past the range LoadMetaFile was given; a last line below 1
        // means no limit. The end of the range or file closes the block like a new one would.
        if ((m_nMetaLastLine > 0 && number + 1 > m_nMetaLastLine) ||
            file->ReadFixed(static_cast<std::uint64_t>(number + 1), kMetaLoadViewWidth, chars) < 0) {
            newBlockOrEnd = true;
            break;
        }
        const QStringView next(chars.data(), static_cast<qsizetype>(chars.size()));
        const char16_t mark = MetaLoadBlockMark(next);
        // Set before the loop can break, because it has to describe the line that ended the block.
        newBlockOrEnd = mark == u'0';
        // A line whose position cannot be read ends the block; the caller reads (and reports) it.
        if (mark != (vertices.empty() ? u'0' : u'1') || MetaLoadBadPosition(next, false)) break;
        // The numbers are copied out here, since the view of the line does not outlast the next
        // read.
        vertices.push_back(MetaLoadBorderVertex(next));
        ++number;
    }
    // A border needs two vertices. The first one must also be followed directly by a new block or
    // the end; any other line in between means there is no slope.
    if (vertices.size() < 2 || (first && !newBlockOrEnd)) return number;
    std::vector<tagPOLYVERTEX> approximated;
    ApproxPolyline(vertices, approximated, GetXScale());
    *border = CreateItemFromVertices(approximated, kDrawPolyline, 0);
    return number;
}

std::int64_t KxDrawBase::LoadSlope(KxFile* file, std::int64_t line, QStringView record)
{
    // The record's view ends with the next read: its fields are taken first.
    const double spacing = MetaLoadDouble(record, 4, 10);
    const double ratio = MetaLoadDouble(record, 14, 10);
    const int borders = MetaLoadInt(record, 27, 1);
    tagDRAWDESC* line1 = nullptr;
    tagDRAWDESC* line2 = nullptr;
    std::int64_t last = LoadSlopeLine(file, line, &line1, 1);
    // The second border is tried only after a first one was made; otherwise reading resumes after
    // the lines used so far.
    if (line1) last = LoadSlopeLine(file, last, &line2, 0);
    if (line1 && line2) {
        // The polyline read before the slope goes into the list first, keeping the file's order.
        AddNewPolyLine();
        // The slope takes the pen, line type and factor in force at this point of the file.
        tagDRAWDESC* slope =
            CreateSlope(line1, line2, spacing, ratio, borders, m_dwPen, m_pLineType, m_dLineFactor);
        if (slope) AddElement(slope, 1);
    }
    // The borders are input for CreateSlope and do not enter the list themselves, so they are
    // released here whether or not a slope came of them.
    FreeElement(line1);
    FreeElement(line2);
    return last;
}

// Loads records held in memory through LoadMetaLine alone, so kinds handled by LoadMetaFile
// (pictures, slopes, view parameters) have no effect here. Bad records are reported with their
// number counted from 1, and loading goes on.
tagDRAWDESC* KxDrawBase::LoadMetaString(const QStringList& lines, int insert, KxFeedback& feedback)
{
    kxw::WaitCursor wait;
    if (insert) {
        DeletePendingLayer();
        m_pCurLayer = nullptr;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // There is no metafile here, so links in object info get an empty folder.
        const int result = LoadMetaLine(lines[i], insert, QString());
        if (result == kMetaRead) continue;
        const QString where = kxw::Format(QStringLiteral("Fehler beim Lesen der Zeichnungsdaten, Zeile %d: "), i + 1);
        feedback.Note(kxdraw::Module(), where + MetaLoadReason(result, lines[i]));
    }
    // The last polyline is still in the buffer when the lines run out; without this it would be
    // missing from the list.
    AddNewPolyLine();
    return m_pFirst;
}

tagDRAWDESC* KxDrawBase::LoadMetaFile(KxFile* file, std::int64_t firstLine, std::int64_t lastLine, unsigned insert,
                                      int* ask, KxFeedback& feedback)
{
    const QString folder = QFileInfo(file->GetName()).absolutePath();
    // Kept as a member because LoadSlopeLine reads ahead by itself and must stop at the same line.
    m_nMetaLastLine = lastLine;
    QString longLine;
    std::int64_t nextProgress = firstLine;
    // A first line below 1 counts as 1, a last line below 1 means up to the end of the file. The
    // slope and "o" branches move `number` to the last line they used, so the step here goes to
    // the next unread one.
    for (std::int64_t number = firstLine < 1 ? 1 : firstLine; lastLine < 1 || number <= lastLine; ++number) {
        std::u16string_view chars;
        const std::int64_t length = file->ReadFixed(static_cast<std::uint64_t>(number), kMetaLoadViewWidth, chars);
        if (length < 0) break;
        QStringView line(chars.data(), static_cast<qsizetype>(chars.size()));
        // The returned length is that of the whole line, while the view is capped. A longer line
        // is read again into `longLine`, declared outside the loop because `line` then points into
        // it.
        if (static_cast<std::uint64_t>(length) > kMetaLoadViewWidth) {
            file->Read(longLine, static_cast<std::uint64_t>(number), 0);
            line = longLine;
        }
        const int result = LoadMetaLine(line, insert, folder);
        if (result != kMetaRead)
            feedback.Note(
                kxdraw::Module(),
                kxw::Format(kxdraw::Text(5213), file->GetName(), number) +
                    MetaLoadReason(result, line));
        else if (line.startsWith(u'o') || line.startsWith(u'O'))
            number = LoadPeephole(file, number, line.toString());
        else if (line.startsWith(u'q'))
            number = LoadSlope(file, number, line);
        else if (!LoadMetaWhole(line, folder, ask, feedback))
            break;
        // Reported about every 100 lines; ">=" rather than "==" because a slope can carry `number`
        // past the mark.
        if (!insert && number >= nextProgress) {
            nextProgress = number + 100;
            const double percent = lastLine > firstLine ? 100.0 * (number - firstLine) / (lastLine - firstLine) : 0.0;
            if (!feedback.Progress(percent)) {
                // Cancelled: a buffered polyline must not turn up as an element later.
                FreePolyBuffer();
                m_pPendingPattern = nullptr;
                feedback.EndProgress();
                // A cancel returns null and skips the closing steps below. A "no" to a missing
                // picture merely leaves the loop, so what was read up to there is completed and
                // returned.
                return nullptr;
            }
        }
    }
    Close();
    // An insert passes no feedback, in line with the progress steps, which it skips as well.
    RemoveRedundant(0, insert ? nullptr : &feedback);
    if (!insert) feedback.EndProgress();
    return m_pFirst;
}

// Handles the kinds LoadMetaLine let through. False means that reading should stop, which happens
// when the user declines to go on without a picture.
bool KxDrawBase::LoadMetaWhole(QStringView line, const QString& folder, int* ask, KxFeedback& feedback)
{
    if (line.isEmpty()) return true;
    // Must come before the switch, where the first letter alone would take these lines for picture
    // records.
    if (line.startsWith(u"ia") || line.startsWith(u"wa")) {
        // The opacity belongs to the picture of the record before: not to an older element when that record
        // made none.
        if (m_pMetaPicture && m_pMetaPicture == m_pLast) SetImageAttributes(MetaLoadDouble(line, 3, 6));
        return true;
    }
    switch (line[0].unicode()) {
    case u'i':
    case u'w': {
        const tagDRAWDESC* before = m_pLast;
        const bool go = line[0] == u'i' ? LoadMetaImage(line, folder, ask, feedback)
                                        : LoadMetaWMS(line, folder, ask, feedback);
        // A changed end of the list shows that the record made an element. If not, null is stored
        // and an opacity record that follows is ignored.
        m_pMetaPicture = m_pLast != before ? m_pLast : nullptr;
        return go;
    }
    case u'k':
    case u'K':
        LoadMetaDatum(line.toString());
        break;
    case u'v':
    case u'V':
        LoadViewParams(line.toString());
        break;
    case u'z':
        m_strSourceFile = MetaLoadField(line, 4, line.size()).trimmed().toString();
        break;
    default:
        break;
    }
    return true;
}

bool KxDrawBase::AskMissingPicture(unsigned question, const QString& path, int* ask, KxFeedback& feedback)
{
    // Asks only while *ask is 1; with a null pointer or another value loading goes on silently.
    // Answer 1 goes on and asks again next time, -2 goes on and clears *ask so later pictures
    // raise no question, and any other answer stops the reading.
    if (!ask || *ask != 1) return true;
    const std::int64_t answer = feedback.Ask(kxdraw::Module(), 0, 0, 0, question, path);
    if (answer == 1) return true;
    if (answer == -2) {
        *ask = 0;
        return true;
    }
    return false;
}

bool KxDrawBase::LoadMetaImage(QStringView line, const QString& folder, int* ask, KxFeedback& feedback)
{
    const QStringView name = MetaLoadField(line, 74, line.size());
    if (name.trimmed().isEmpty()) return true;
    const QString path = MetaLoadPicturePath(name.toString(), folder);
    if (!QFileInfo::exists(path)) {
        if (!AskMissingPicture(5200, path, ask, feedback)) return false;
        // The missing picture is noted, but its element is still added below with the path as
        // resolved, so its place in the drawing is kept.
        feedback.Note(kxdraw::Module(), kxw::Format(kxdraw::Text(5201), path));
    }
    const int transparent = MetaLoadInt(line, 1, 3);
    const int colour1 = MetaLoadInt(line, 42, 8);
    const int colour2 = MetaLoadInt(line, 50, 8);
    const auto gradient1 = static_cast<std::uint32_t>(colour1);
    const auto gradient2 = static_cast<std::uint32_t>(colour2);
    // The sign has to be tested on the int values, as the unsigned copies cannot be negative. One
    // negative colour drops both, and AddImage gets null pointers.
    const bool gradient = colour1 >= 0 && colour2 >= 0;
    // Width in columns 59-65 and height in 66-73, ending just before the name at 74.
    const QRect size(0, 0, MetaLoadInt(line, 59, 7), MetaLoadInt(line, 66, 8));
    AddImage(MetaLoadDouble(line, 4, 10), MetaLoadDouble(line, 14, 10), MetaLoadDouble(line, 24, 10),
             MetaLoadDouble(line, 34, 8), path, MetaLoadInt(line, 58, 1), transparent >= 2 ? 0 : transparent,
             gradient ? &gradient1 : nullptr, gradient ? &gradient2 : nullptr, &size, &feedback);
    return true;
}

bool KxDrawBase::LoadMetaWMS(QStringView line, const QString& folder, int* ask, KxFeedback& feedback)
{
    // From column 42 on, the parts are cache file, request, user and password, separated by bars.
    // Splitting yields at least one part, so parts[0] exists even on a short line.
    const QStringList parts = MetaLoadField(line, 42, line.size()).toString().split(u'|');
    const QString& cache = parts[0];
    const QString request = parts.value(1);
    const QString user = parts.value(2);
    // A password may contain bars itself, so everything from the fourth part on is joined again:
    // "m.png|req|user|a|b" gives "a|b".
    QString password = parts.size() > 3 ? parts.mid(3).join(u'|') : QString();
    // The credential store is asked only if the record names a user but no password.
    if (!user.isEmpty() && password.isEmpty()) KxCredentialStore::Get().Read(WMSHostOf(request), user, password);
    // The trace line ends after the user: with a password present, the first three parts and a bar
    // are shown and the rest is left out.
    const QString shown = parts.size() > 2 ? parts.mid(0, 3).join(u'|') + u'|' : parts.join(u'|');
    kxw::Trace(QStringLiteral("KxDrawBase.LoadMetaFile(): WMS-Text=%s"), shown);
    // A drawing must not choose where downloaded bytes land: only the metafile's folder and the map cache.
    QString path;
    // Must precede the download below, which writes to this path. A refused name is noted and the
    // record skipped, while reading goes on.
    if (!MetaLoadCachePath(cache, folder, GetWMSCacheFolder(), path)) {
        feedback.Note(kxdraw::Module(), kxw::Format(kxdraw::Text(5212), cache));
        return true;
    }
    if (!QFileInfo::exists(path)) {
        QString requestText = path + u'|' + request;
        if (!user.isEmpty()) requestText += u'|' + user + u'|' + password;
        QString error;
        // Reached only when the cache file is not there. If fetching fails too, the user may be
        // asked; on going on, the failure is noted with the error text, if there is one.
        if (!CreateWMSImage(requestText, nullptr, nullptr, nullptr, nullptr, &error)) {
            if (!AskMissingPicture(5211, path, ask, feedback)) return false;
            const QString message = kxw::Format(kxdraw::Text(5212), path);
            feedback.Note(kxdraw::Module(), error.isEmpty() ? message : message + u' ' + error);
        }
    }
    // Added even when no picture could be fetched, so the map keeps its request and position in
    // the drawing.
    AddWMS(request, user, password, MetaLoadDouble(line, 4, 10), MetaLoadDouble(line, 14, 10),
           MetaLoadDouble(line, 24, 10), MetaLoadDouble(line, 34, 8), path, MetaLoadInt(line, 1, 3), 1);
    return true;
}
