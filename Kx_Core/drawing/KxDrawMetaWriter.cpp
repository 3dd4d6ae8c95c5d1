// KxDrawMetaWriter: the drawing text metafile - the record writers and SaveMetaFile. The reader of the
// element and state records is KxDrawBase's (LoadMetaFile, LoadMetaLine in KxDrawBaseMetaLoad.cpp).

#include "drawing/KxDrawMetaWriter.h"

#include "drawing/KxCredentialStore.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawImages.h"
#include "drawing/KxDrawResources.h"
#include "drawing/KxDrawTexts.h"
#include "drawing/KxPolyVertex.h"
#include "files/KxFile.h"
#include "objects/KxLayer.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QString>
#include <QStringView>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

namespace
{
/// Appends blanks up to `start`, then the picture, and fills the picture with the value; false when the
/// value does not fit.
bool MetaPutDouble(QString& line, qsizetype start, const char* picture, double value)
{
    // Fields must be added from left to right. A line already longer than start is not cut, so the
    // picture would land behind the columns that SetDouble is told to fill.
    if (line.size() < start) line.append(QString(start - line.size(), u' '));
    const auto width = static_cast<qsizetype>(std::strlen(picture));
    line.append(QLatin1String(picture));
    return SetDouble(value, line, start, width) == 1;
}

// Works like MetaPutDouble, but the placeholder is built from the width: on "b" with start 1 and
// width 3 the line becomes "b###", and SetInt then fills columns 1-3. Columns count from 0, the
// record letter being column 0.
bool MetaPutInt(QString& line, qsizetype start, qsizetype width, std::int64_t value)
{
    if (line.size() < start) line.append(QString(start - line.size(), u' '));
    line.append(QString(width, u'#'));
    return SetInt(value, line, start, width) == 1;
}

/// Line writes: mode 0 drops trailing blanks, mode 2 keeps them.
int MetaWriteLine(KxFile* file, const QString& line, int keepBlanks)
{
    // A result of zero or less from Write counts as failure; the record writers pass that 0 up to
    // SaveMetaFile, which then stops.
    return file->Write(line, keepBlanks ? 2 : 0) > 0 ? 1 : 0;
}

/// CR as "~" and LF as character 127, so that a text with line breaks stays on its record line.
QString MetaEncodeBreaks(const QString& text)
{
    // Each break is replaced by exactly one character, so a CR LF pair becomes "~" followed by
    // character 127 and the length of the text does not change.
    QString out = text;
    out.replace(u'\r', u'~');
    out.replace(u'\n', QChar(127));
    return out;
}

/// What the writer wrote last, across all priority passes.
struct MetaWriterState
{
    // Null at the start, so leading elements without a layer write no layer record.
    const KxLayer* layer = nullptr;
    // All bits set serves as "no pen written yet"; the first element with a different pen value
    // gets its pen record.
    std::uint32_t pen = 0xFFFFFFFFu;
    // A null line type is a valid value to write, so the pointer alone cannot tell that no style
    // was written yet; this flag does.
    bool lineStyleWritten = false;
    KxLineType* lineType = nullptr;
    double lineFactor = -1.0;
    // This start value and the -1 values of width factor and alignment stand for "nothing written
    // yet", so that the first text differs from them and brings its own font and alignment
    // records.
    int font = 99;
    double widthFactor = -1.0;
    double slant = 0.0;
    int align = -1;
};

// The digits in these names are the field widths, and MetaPutDouble takes the width from the
// picture's length. Ten characters from column 4 end just before column 14, where the next field
// starts; a longer picture would run into that field.
const char* const kMetaPicture10 = "####.#####";
const char* const kMetaAngle8 = "####.###";
const char* const kMetaOld7 = "####.##";
const char* const kMetaOldShort6 = "###.##";
const char* const kMetaBulge25 = "########.################";
const char* const kMetaPixel10 = "#.########";
} // namespace

// ---- Record writers -----------------------------------------------------------------------------------

int KxDrawMetaWriter::WriteMetaStart(KxFile* file, double width, double height, const double params[6], int number,
                                     unsigned type, const QString& name)
{
    // Columns: number 1-3, width 4-13, height 14-23, a blank, type 25-31, then the six parameters
    // from 32 on and the name from 120.
    QString line = QStringLiteral("b");
    bool ok = MetaPutInt(line, 1, 3, number) && MetaPutDouble(line, 4, kMetaPicture10, width) &&
              MetaPutDouble(line, 14, kMetaPicture10, height) && MetaPutInt(line, 25, 7, type);
    // Both pictures are 14 characters long, which the step of 14 relies on: the parameters start
    // at 32, 46, 60, 74, 88 and 102 and end at column 115. The first two have four decimals, the
    // other four have eleven.
    for (int i = 0; i < 6 && ok; ++i)
        ok = MetaPutDouble(line, 32 + 14 * i, i < 2 ? "#########.####" : "##.###########", params[i]);
    return ok ? MetaWriteLine(file, line.leftJustified(120, u' ') + name, 0) : 0;
}

int KxDrawMetaWriter::WriteMetaSourceFilename(KxFile* file, const QString& name)
{
    // The name starts at column 4, as in the current form of the layer record.
    return MetaWriteLine(file, QStringLiteral("z   ") + name, 0);
}

int KxDrawMetaWriter::WriteMetaTail(KxFile* file, int newForms)
{
    return MetaWriteLine(file, newForms ? QStringLiteral("e") : QStringLiteral("E"), 0);
}

int KxDrawMetaWriter::WriteMetaRemark(KxFile* file, const QString& layerName, int newForms)
{
    if (newForms) return MetaWriteLine(file, QStringLiteral("c   ") + layerName, 0);
    // The old form has the layer name at column 32, one letter and 31 blanks, against column 4 in
    // the current form.
    return MetaWriteLine(file, QStringLiteral("C") + QString(31, u' ') + layerName, 0);
}

int KxDrawMetaWriter::WriteMetaPen(KxFile* file, std::uint32_t pen, int newForms)
{
    QString line;
    if (!newForms) {
        // Old pen numbers below 10 mean "pen off" to the reader: weight index 0 is written as 10.
        const std::int64_t weight = (pen & kPenOwnWeight) ? (pen & kPenWeightMask) >> 24 : 1;
        // Weight index 3 gives 30. Index 0, index 1 and a pen without its own weight all give 10,
        // so they cannot be told apart afterwards. The old record carries no colour.
        const std::int64_t old = weight < 1 ? 10 : weight * 10;
        line = QStringLiteral("N");
        return MetaPutInt(line, 1, 3, old) ? MetaWriteLine(file, line, 0) : 0;
    }
    // Current form: weight in columns 2-3, then "." in column 4 for a pen without its own colour,
    // or "+" followed by the colour in columns 5-13.
    line = QStringLiteral("n ");
    // Six bits give at most 63, which fits the two columns. Unlike the old form, this one does not
    // look at kPenOwnWeight.
    if (!MetaPutInt(line, 2, 2, (pen >> 24) & 0x3Fu)) return 0;
    if (!(pen & kPenOwnColor)) return MetaWriteLine(file, line + u'.', 0);
    line.append(u'+');
    return MetaPutInt(line, 5, 9, pen & kPenColorMask) ? MetaWriteLine(file, line, 0) : 0;
}

int KxDrawMetaWriter::WriteMetaLineStyle(KxFile* file, KxLineType* lineType, double factor, int newForms)
{
    // "%10.5f": a wider number would shift the name out of its column.
    const QString number = FormatDouble(factor == 0.0 ? 1.0 : factor, 5, 10);
    // A factor of 0 goes out as 1. 9999 gives "9999.00000", exactly ten characters; 12345.5 gives
    // "12345.50000", eleven, and fails the record.
    if (number.size() != 10) return 0;
    const QString name = KxDrawResources::LineTypeName(lineType);
    const QString line = (newForms ? QStringLiteral("l   ") : QStringLiteral("L   ")) + number +
                         (name.isEmpty() ? QStringLiteral(" ") : name);
    // A line type without a name is written as a single blank in column 14; trailing blanks are
    // kept so that this blank survives.
    return MetaWriteLine(file, line, 1);
}

// Old and current form differ in the letter alone: code in columns 1-3, width factor in 4-10,
// slant in 11-17.
int KxDrawMetaWriter::WriteMetaFont(KxFile* file, int code, double widthFactor, double slant, int newForms)
{
    QString line = newForms ? QStringLiteral("f") : QStringLiteral("F");
    if (!MetaPutInt(line, 1, 3, code) || !MetaPutDouble(line, 4, kMetaOld7, widthFactor) ||
        !MetaPutDouble(line, 11, kMetaOld7, slant))
        return 0;
    return MetaWriteLine(file, line, 0);
}

int KxDrawMetaWriter::WriteMetaAlign(KxFile* file, int align, int newForms)
{
    QString line = newForms ? QStringLiteral("x") : QStringLiteral("X");
    return MetaPutInt(line, 1, 3, align) ? MetaWriteLine(file, line, 0) : 0;
}

// Writes the fill of an area from the slots behind its line factor: outline, pattern pointer and
// two numbers. The record has one form and must come before the vertices of its area, as
// MetaWriteLineElement does it.
int KxDrawMetaWriter::WriteMetaPattern(KxFile* file, const tagDRAWDESC* area)
{
    const double* d = KxDrawDesc::Slots(area);
    const std::int64_t base = KxDrawDesc::LineFactorSlot(KxDrawDesc::VertexCount(area));
    // This slot holds the bits of an integer, not a floating-point number, so it is reinterpreted;
    // converting the double would give a different value.
    const std::int64_t outline = *reinterpret_cast<const std::int64_t*>(d + base + 1);
    KxPattern* pattern = nullptr;
    // The slot holds the bytes of a pointer; copying them avoids any conversion through double.
    std::memcpy(&pattern, d + base + 2, sizeof(pattern));
    QString line = QStringLiteral("h");
    if (!MetaPutInt(line, 1, 3, outline) || !MetaPutDouble(line, 4, kMetaPicture10, d[base + 3]) ||
        !MetaPutDouble(line, 14, kMetaPicture10, d[base + 4]))
        return 0;
    // The three fields end at column 23, so the pattern name begins at column 24.
    return MetaWriteLine(file, line + KxDrawResources::PatternName(pattern), 0);
}

int KxDrawMetaWriter::WriteMetaPolyLine(KxFile* file, const std::vector<tagPOLYVERTEX>& vertices, int newForms,
                                        const QString& text)
{
    // Stays true until a real vertex has been written, so leading arc points do not use up the
    // start code or the text. A list without real vertices writes nothing and still returns 1.
    bool first = true;
    for (const tagPOLYVERTEX& v : vertices) {
        if (v.arcPoint) continue;
        QString line = newForms ? QStringLiteral("p") : QStringLiteral("P");
        // Code 0 starts a line and 1 continues it: a line of three vertices gives 0, 1, 1. This is
        // what separates consecutive lines in the file.
        bool ok = MetaPutInt(line, 1, 3, first ? 0 : 1);
        if (!newForms) {
            // The old form carries position and gap; height, bulge and the text are dropped.
            ok = ok && MetaPutDouble(line, 4, kMetaOld7, v.x) && MetaPutDouble(line, 11, kMetaOld7, v.y);
            if (v.gap > 1e-5) ok = ok && MetaPutDouble(line, 18, kMetaOld7, v.gap);
        } else {
            ok = ok && MetaPutDouble(line, 4, kMetaPicture10, v.x) && MetaPutDouble(line, 14, kMetaPicture10, v.y);
            // Fields near zero are left out. The next field pads up to its own start, so a bulge
            // stands at column 44 even when height and gap are missing.
            if (std::fabs(v.z) > 1e-5) ok = ok && MetaPutDouble(line, 24, kMetaPicture10, v.z);
            if (v.gap > 1e-5) ok = ok && MetaPutDouble(line, 34, kMetaPicture10, v.gap);
            if (std::fabs(v.bulge) > 1e-16) ok = ok && MetaPutDouble(line, 44, kMetaBulge25, v.bulge);
            // Column 69 is where a bulge field (44 plus 25) ends, so the text starts at the same
            // place with or without a bulge.
            if (first && !text.isEmpty()) line = line.leftJustified(69, u' ') + text;
        }
        if (!ok || !MetaWriteLine(file, line, 0)) return 0;
        first = false;
    }
    return 1;
}

int KxDrawMetaWriter::WriteMetaSymbol(KxFile* file, double x, double y, double z, double size, double angle,
                                      KxSymbol* symbol, const QString& text)
{
    QString line = QStringLiteral("s");
    // Columns 1-3 stay blank, because the first field starts at 4 and MetaPutDouble pads up to it.
    // There is no old form of this record.
    if (!MetaPutDouble(line, 4, kMetaPicture10, x) || !MetaPutDouble(line, 14, kMetaPicture10, y) ||
        !MetaPutDouble(line, 24, kMetaPicture10, z) || !MetaPutDouble(line, 34, kMetaPicture10, size) ||
        !MetaPutDouble(line, 44, kMetaAngle8, angle))
        return 0;
    // The angle ends at column 51; padding to 69 puts the name at the column where line records
    // have their text. The first "|" ends the name and is written even when the text is empty.
    line = line.leftJustified(69, u' ') + KxDrawResources::SymbolName(symbol) + u'|' + text;
    return MetaWriteLine(file, line, 0);
}

int KxDrawMetaWriter::WriteMetaText(KxFile* file, double x, double y, double z, double height, double angle,
                                    const QString& text, int newForms)
{
    QString line;
    bool ok = false;
    if (newForms) {
        line = QStringLiteral("t");
        ok = MetaPutDouble(line, 4, kMetaPicture10, x) && MetaPutDouble(line, 14, kMetaPicture10, y) &&
             MetaPutDouble(line, 24, kMetaPicture10, z) && MetaPutDouble(line, 34, kMetaPicture10, height) &&
             MetaPutDouble(line, 44, kMetaAngle8, angle);
        // The angle field already ends here (44 plus 8), so the text starts at column 52; in the
        // old form it starts at 32 (26 plus 6), and the height z is not written there.
        line = line.leftJustified(52, u' ');
    } else {
        // The reader takes the height from columns 19-25 and the angle from 25-31: column 25 stays blank,
        // the height fills 19-24 and the angle 26-31, so both read back whole.
        line = QStringLiteral("T");
        ok = MetaPutDouble(line, 4, kMetaOld7, x) && MetaPutDouble(line, 11, kMetaOld7, y) &&
             MetaPutDouble(line, 19, kMetaOldShort6, height) && MetaPutDouble(line, 26, kMetaOldShort6, angle);
        line = line.leftJustified(32, u' ');
    }
    // Trailing blanks are kept because they may belong to the text itself. When a field did not
    // fit, nothing is written.
    return ok ? MetaWriteLine(file, line + MetaEncodeBreaks(text), 1) : 0;
}

int KxDrawMetaWriter::WriteMetaTextAttributes(KxFile* file, int background, int refLine, double refX, double refY,
                                              double refZ, double gap, double colour)
{
    QString line = QStringLiteral("tr");
    // Flag and background mode have one column each, so a value of two digits fails the whole
    // record. The colour comes as a double from its slot and is cut to an integer.
    if (!MetaPutInt(line, 2, 1, refLine) || !MetaPutInt(line, 3, 1, background) ||
        !MetaPutDouble(line, 4, kMetaPicture10, refX) || !MetaPutDouble(line, 14, kMetaPicture10, refY) ||
        !MetaPutDouble(line, 24, kMetaPicture10, refZ) || !MetaPutDouble(line, 34, kMetaPicture10, gap) ||
        !MetaPutInt(line, 44, 8, static_cast<std::int64_t>(colour)))
        return 0;
    return MetaWriteLine(file, line, 0);
}

// Slot 0, the line factor, is not part of this record; MetaWriteElement sends it out beforehand
// with the line-style record.
int KxDrawMetaWriter::WriteMetaSlope(KxFile* file, const tagDRAWDESC* slope)
{
    const double* d = KxDrawDesc::Slots(slope);
    QString line = QStringLiteral("q");
    if (!MetaPutDouble(line, 4, kMetaPicture10, d[1]) || !MetaPutDouble(line, 14, kMetaPicture10, d[2]) ||
        !MetaPutDouble(line, 24, kMetaPicture10, d[3]) || !MetaWriteLine(file, line, 0))
        return 0;
    for (int which = 1; which <= 2; ++which) {
        tagDRAWDESC* border = KxDrawBase::GetSlopeLine(slope, which);
        // The "q" record is already in the file at this point; a missing border fails the element,
        // and with it the save.
        if (!border) return 0;
        std::vector<tagPOLYVERTEX> vertices;
        KxDrawArcs::GetVerticesOfPolyline(border, vertices, 1);
        // The border record from GetSlopeLine belongs to this function. It is freed as soon as its
        // vertices are in the vector and before they are written, so a failed write leaves nothing
        // behind.
        KxDrawRecords::FreeElement(border);
        if (!WriteMetaPolyLine(file, vertices, 1, QString())) return 0;
    }
    return 1;
}

namespace
{
bool MetaWriteOpacity(KxFile* file, double opacity)
{
    // Full opacity is expressed by the absence of the record. Otherwise the value stands in
    // columns 3-8, directly after the image or web-map record it belongs to.
    if (opacity >= 1.0) return true;
    QString line = QStringLiteral("ia");
    return MetaPutDouble(line, 3, "#.####", opacity) && MetaWriteLine(file, line, 0);
}
} // namespace

int KxDrawMetaWriter::WriteMetaImage(KxFile* file, double x, double y, double pixelSize, double angle, double colour1,
                                     double colour2, double width, double height, double opacity,
                                     const QString& fileName, int fixed, int transparent)
{
    // The fields join without gaps up to the height in columns 66-73, so the file name follows at
    // column 74 without padding. Width and height lose any fraction in the cast.
    QString line = QStringLiteral("i");
    const bool ok = MetaPutInt(line, 1, 3, transparent) && MetaPutDouble(line, 4, kMetaPicture10, x) &&
                    MetaPutDouble(line, 14, kMetaPicture10, y) && MetaPutDouble(line, 24, kMetaPixel10, pixelSize) &&
                    MetaPutDouble(line, 34, kMetaAngle8, angle) &&
                    MetaPutInt(line, 42, 8, static_cast<std::int64_t>(colour1)) &&
                    MetaPutInt(line, 50, 8, static_cast<std::int64_t>(colour2)) && MetaPutInt(line, 58, 1, fixed) &&
                    MetaPutInt(line, 59, 7, static_cast<std::int64_t>(width)) &&
                    MetaPutInt(line, 66, 8, static_cast<std::int64_t>(height));
    if (!ok || !MetaWriteLine(file, line + fileName, 0)) return 0;
    return MetaWriteOpacity(file, opacity) ? 1 : 0;
}

int KxDrawMetaWriter::WriteMetaWMS(KxFile* file, double x, double y, double pixelSize, double angle,
                                   const QString& cacheFile, const QString& rest, int axisXY, double opacity)
{
    QString line = QStringLiteral("w");
    // Same columns as the image record up to the angle, except that columns 1-3 hold the axis
    // order; the cache file follows at once at column 42.
    const bool ok = MetaPutInt(line, 1, 3, axisXY) && MetaPutDouble(line, 4, kMetaPicture10, x) &&
                    MetaPutDouble(line, 14, kMetaPicture10, y) && MetaPutDouble(line, 24, kMetaPixel10, pixelSize) &&
                    MetaPutDouble(line, 34, kMetaAngle8, angle);
    if (!ok || !MetaWriteLine(file, line + cacheFile + u'|' + rest, 0)) return 0;
    return MetaWriteOpacity(file, opacity) ? 1 : 0;
}

// ---- Writing a list -------------------------------------------------------------------------------------

namespace
{
int MetaPriorityOf(const tagDRAWDESC* e)
{
    // Elements without a layer count as priority 0 and so are written in the same pass as layers
    // of that priority.
    return e->pLayer ? e->pLayer->GetPriority() : 0;
}

QString MetaElementText(tagDRAWDESC* e)
{
    const char16_t* text = KxDrawBase::GetPointersOfElement(e, nullptr);
    return text ? QString::fromUtf16(text) : QString();
}

/// The line-style record when line type or factor changed; 0 on a failed write.
int MetaWriteLineStyleIfChanged(KxFile* file, MetaWriterState& state, KxLineType* lineType, double factor, int newForms)
{
    // The factor is compared exactly; a tiny difference costs no more than one extra record.
    // Lines, areas and slopes share this state.
    if (state.lineStyleWritten && state.lineType == lineType && state.lineFactor == factor) return 1;
    // The state is set before the write. That does no harm, because a failed write ends the whole
    // save and the state is dropped with it.
    state.lineStyleWritten = true;
    state.lineType = lineType;
    state.lineFactor = factor;
    return KxDrawMetaWriter::WriteMetaLineStyle(file, lineType, factor, newForms);
}

int MetaWriteLineElement(KxFile* file, MetaWriterState& state, tagDRAWDESC* e, int newForms, const QString& folder)
{
    const double* d = KxDrawDesc::Slots(e);
    const double factor = d[KxDrawDesc::LineFactorSlot(KxDrawDesc::VertexCount(e))];
    auto* lineType = static_cast<KxLineType*>(e->pResource);
    if (!MetaWriteLineStyleIfChanged(file, state, lineType, factor, newForms)) return 0;
    // The state does not track patterns, so each area brings its own pattern record, placed after
    // the line style and before the vertices.
    if (e->nType == kDrawArea && !KxDrawMetaWriter::WriteMetaPattern(file, e)) return 0;
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(e, vertices, 1);
    // A name without object information gets its "|", else the reader would not take it as a name.
    QString text = KxDrawBase::ReplaceHyperlinks(MetaElementText(e), folder, 0);
    // For example, "A12" becomes "A12|", while "A12|7" and an empty text stay as they are.
    if (!text.isEmpty() && !text.contains(u'|')) text += u'|';
    return KxDrawMetaWriter::WriteMetaPolyLine(file, vertices, newForms, text);
}

int MetaWriteTextElement(KxFile* file, MetaWriterState& state, tagDRAWDESC* e, int newForms)
{
    using namespace KxDrawDesc;
    const double* d = Slots(e);
    const int font = static_cast<int>(FontCode(e));
    // The comparison is with the values last written, not with those of the previous text, so
    // small steps cannot add up unnoticed: after 1.0 was written, 1.00008 writes nothing, but
    // 1.00016 does.
    if (font != state.font || std::fabs(d[kTextWidth] - state.widthFactor) > 1e-4 ||
        std::fabs(d[kTextSlant] - state.slant) > 1e-4) {
        if (!KxDrawMetaWriter::WriteMetaFont(file, font, d[kTextWidth], d[kTextSlant], newForms)) return 0;
        // Stored once the record has been written, so the state matches the file.
        state.font = font;
        state.widthFactor = d[kTextWidth];
        state.slant = d[kTextSlant];
    }
    // For texts, nInfo holds the alignment code; images and web maps use the same field for flags.
    const int align = static_cast<int>(e->nInfo);
    if (align != state.align) {
        if (!KxDrawMetaWriter::WriteMetaAlign(file, align, newForms)) return 0;
        state.align = align;
    }
    if (!KxDrawMetaWriter::WriteMetaText(file, d[kTextX], d[kTextX + 1], d[kTextX + 2], d[kTextHeight], d[kTextAngle],
                                         MetaElementText(e), newForms))
        return 0;
    // Follows each text record directly, in both forms, without a check for changes.
    return KxDrawMetaWriter::WriteMetaTextAttributes(file, static_cast<int>(d[kTextBackMode]),
                                                     static_cast<int>(d[kTextRefFlag]), d[kTextRefX], d[kTextRefX + 1],
                                                     d[kTextRefX + 2], d[kTextRefGap], d[kTextBackColor]);
}

/// What SaveMetaFile was asked for besides the list.
struct MetaWriteOptions
{
    // Null suppresses the layer records; the order by priority still applies, since it comes from
    // the elements' own layers.
    KxLayers* layers = nullptr;
    double symbolFactor = 1.0;
    int newForms = 1;
    int shortImageNames = 0;
    int keepWmsTemporary = 0;
    QString folder; ///< the metafile's folder
};

/// The picture name as the record keeps it: only the file name with short names or when the picture lies
/// in the metafile's folder; else the path relative to that folder (separated by backslashes) when both lie
/// on the same mount, else the full path. A web-map cache file is written relative only below the
/// metafile's folder, because the reader accepts no ".." in cache names.
QString MetaPictureName(const QString& stored, const MetaWriteOptions& options, bool webMap)
{
    const QDir folder(options.folder);
    // Stored names may use backslashes; they are turned into slashes first. A relative name is
    // then resolved against the metafile's folder, not the current directory.
    const QFileInfo info(folder.absoluteFilePath(QString(stored).replace(u'\\', u'/')));
    if (options.shortImageNames || QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(folder.absolutePath()))
        return info.fileName();
    const QString full = QDir::cleanPath(info.absoluteFilePath());
    // No relative path leads from one mount to another, such as between two drives, so the full
    // path is kept, with forward slashes.
    if (QStorageInfo(info.absolutePath()).rootPath() != QStorageInfo(folder.absolutePath()).rootPath()) return full;
    const QString relative = folder.relativeFilePath(full);
    // The slash in the test matters: a folder whose name merely begins with two dots still counts
    // as lying below the metafile.
    if (webMap && (relative == QStringLiteral("..") || relative.startsWith(QStringLiteral("../")))) return full;
    // With the metafile in C:/plans/a, the picture C:/plans/img/b.png gives "..\img\b.png"; as a
    // web-map cache it would have kept its full path.
    return QString(relative).replace(u'/', u'\\');
}

int MetaWriteImageElement(KxFile* file, tagDRAWDESC* e, const MetaWriteOptions& options)
{
    const double* d = KxDrawDesc::Slots(e);
    const QString name = MetaPictureName(MetaElementText(e), options, false);
    return KxDrawMetaWriter::WriteMetaImage(file, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], name,
                                            (e->nInfo & kImageFixed) ? 1 : 0, (e->nInfo & kImageTransparent) ? 1 : 0);
}

/// The web-map record without the password: a password of the text goes to the credential store, under
/// the host of the request and the user name, and its part is written empty.
int MetaWriteWMSElement(KxFile* file, tagDRAWDESC* e, const MetaWriteOptions& options, KxFeedback& feedback)
{
    const double* d = KxDrawDesc::Slots(e);
    const QString text = MetaElementText(e);
    // The text is cache file, request, user and password, separated by "|". Without any bar the
    // whole text is the cache file and the rest is empty.
    const qsizetype bar = text.indexOf(u'|');
    const QString cache = MetaPictureName(bar < 0 ? text : text.left(bar), options, true);
    QString rest = bar < 0 ? QString() : text.mid(bar + 1);
    const qsizetype userBar = rest.indexOf(u'|');
    const qsizetype passwordBar = userBar < 0 ? -1 : rest.indexOf(u'|', userBar + 1);
    // True when something follows the second bar of the rest. The password runs to the end of the
    // text, so a further "|" belongs to it.
    if (passwordBar >= 0 && passwordBar + 1 < rest.size()) {
        const QString host = KxDrawBase::WMSHostOf(rest.left(userBar));
        const QString user = rest.mid(userBar + 1, passwordBar - userBar - 1);
        // Without a user name nothing is stored. A failed store leads to a note with user and host
        // and does not stop the save; the password is cut in either case.
        if (!user.isEmpty() && !KxCredentialStore::Get().Write(host, user, rest.mid(passwordBar + 1)))
            feedback.Note(kxdraw::Module(), kxw::Format(kxdraw::Text(5214),
                                                        user, host));
        // The bar itself stays, so the number of parts is unchanged: "R|U|P" has its second bar at
        // 3 and is cut to four characters, "R|U|".
        rest.truncate(passwordBar + 1);
    }
    // This changes the element in memory, not just the file, which is why the list is passed
    // without const.
    if (!options.keepWmsTemporary) e->nInfo |= kWMSPersistent;
    return KxDrawMetaWriter::WriteMetaWMS(file, d[0], d[1], d[2], d[3], cache, rest, (e->nInfo & kWMSAxisXY) ? 1 : 0,
                                          d[6]);
}

/// One element with the state records it needs; 0 when a record could not be written.
int MetaWriteElement(KxFile* file, MetaWriterState& state, tagDRAWDESC* e, const MetaWriteOptions& options,
                     KxFeedback& feedback)
{
    KxLayers* layers = options.layers;
    const double symbolFactor = options.symbolFactor;
    const int newForms = options.newForms;
    // An element without a layer writes no record but still resets the state, so the next element
    // with a layer gets its layer record again, even if it is the same layer as before.
    if (layers && e->pLayer != state.layer) {
        if (e->pLayer && !KxDrawMetaWriter::WriteMetaRemark(file, e->pLayer->GetName(), newForms)) return 0;
        state.layer = e->pLayer;
    }
    if (e->dwPen != state.pen) {
        if (!KxDrawMetaWriter::WriteMetaPen(file, e->dwPen, newForms)) return 0;
        state.pen = e->dwPen;
    }
    switch (e->nType) {
    case kDrawPolyline:
    case kDrawArea:
        return MetaWriteLineElement(file, state, e, newForms, options.folder);
    case kDrawSymbol: {
        const double* d = KxDrawDesc::Slots(e);
        const double size = d[3] * symbolFactor;
        // A symbol without a positive size is left out and counts as done. With a positive factor
        // this includes size -1, which GetDistToSymbol replaces by a size from the view scale. Its
        // layer and pen records may already have been written; later elements build on them.
        if (size <= 0.0) return 1;
        return KxDrawMetaWriter::WriteMetaSymbol(file, d[0], d[1], d[2], size, d[4],
                                                 static_cast<KxSymbol*>(e->pResource),
                                                 KxDrawBase::ReplaceHyperlinks(MetaElementText(e), options.folder, 0));
    }
    case kDrawText:
        return MetaWriteTextElement(file, state, e, newForms);
    case kDrawImage:
    case kDrawWMS:
        // Without its loaded picture an element is not written.
        if (!KxDrawImages::IsLoaded(KxDrawDesc::ImageKey(e))) return 1;
        return e->nType == kDrawImage ? MetaWriteImageElement(file, e, options)
                                      : MetaWriteWMSElement(file, e, options, feedback);
    case kDrawSlope:
        // In a slope the line factor is slot 0; in lines and areas it lies behind the vertices.
        if (!MetaWriteLineStyleIfChanged(file, state, static_cast<KxLineType*>(e->pResource), KxDrawDesc::Slots(e)[0],
                                         newForms))
            return 0;
        return KxDrawMetaWriter::WriteMetaSlope(file, e);
    // Other types are passed over without an error, so they do not stop the save.
    default:
        return 1;
    }
}
} // namespace

int KxDrawMetaWriter::SaveMetaFile(KxFile* file, tagDRAWDESC* head, KxLayers* layers, double symbolFactor, int newForms,
                                   int writeTail, int shortImageNames, int keepWmsTemporary, KxFeedback& feedback)
{
    MetaWriteOptions options;
    options.layers = layers;
    options.symbolFactor = symbolFactor;
    options.newForms = newForms;
    options.shortImageNames = shortImageNames;
    options.keepWmsTemporary = keepWmsTemporary;
    // Relative picture names and hyperlinks are worked out against this folder, so it must come
    // from the file being written.
    options.folder = QFileInfo(file->GetName()).absolutePath();
    // The set sorts and removes duplicates: priorities 5, 0, 2, 5 give the passes 0, 2, 5. Within
    // a pass the order of the list is kept.
    std::set<int> priorities{0};
    for (const tagDRAWDESC* e = head; e; e = e->pNext)
        priorities.insert(MetaPriorityOf(e));
    // One state serves all passes, because the records form one sequence in the file: what the
    // last element of a pass set still holds for the first element of the next.
    MetaWriterState state;
    for (const int priority : priorities) {
        std::int64_t index = 0;
        // The index also counts elements skipped in this pass, so a message gives the position in
        // the list, not the order of writing: with priorities 3, 0 the second element is written
        // first and would be reported as 2.
        for (tagDRAWDESC* e = head; e; e = e->pNext, ++index) {
            if (MetaPriorityOf(e) != priority) continue;
            if (!MetaWriteElement(file, state, e, options, feedback)) {
                feedback.Note(kxdraw::Module(),
                              kxw::Format(kxdraw::Text(5215),
                                          file->GetName(), index + 1, static_cast<int>(e->nType)));
                // Records written so far stay in the file, and no end record follows them.
                return 0;
            }
        }
    }
    // The end record needs exactly 1; with any other value the file stays open for further records
    // from the caller.
    if (writeTail == 1 && !WriteMetaTail(file, newForms)) {
        feedback.Note(kxdraw::Module(), kxw::Format(kxdraw::Text(5216),
                                                    file->GetName()));
        return 0;
    }
    return 1;
}
