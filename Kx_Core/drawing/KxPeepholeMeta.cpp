// KxPeephole: the viewport block of the drawing text metafile.
//
//   o  columns 1-3 child sheet number (0 without), 4-13 x0, 14-23 y0 ("####.#####"), 24-37 sx, 38-51 sy
//      ("##.###########"), 52-53 flags (border shown 1 + grid 2 + not fixed 4), 54-67 angle in degrees
//      ("###.##########"); read as "o" or "O"
//   c  the border's layer;  l  its line style;  p  its vertices (x, y, bulge)
//   d  "d   " + layer name + "|" + colour + "|" + visibility, one line per layer shown
// Inside the block lines that begin with a blank or "!" are skipped; any other letter ends it.

#include "drawing/KxPeephole.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawResources.h"
#include "drawing/KxPolyVertex.h"
#include "files/KxFile.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "utilities/KxNumbers.h"

#include <QStringList>
#include <cmath>
#include <cstring>

namespace
{
// Columns count from 0 with the record letter in column 0. A line that ends inside the field gives
// the shorter rest, one that ends before it an empty string, so the readers below accept cut
// lines.
QString PeepholeField(const QString& line, qsizetype start, qsizetype width)
{
    return start < line.size() ? line.mid(start, width) : QString();
}

// A missing field gives 0.0 and leaves *error at 1, because GetDouble, which receives the same
// pointer, is then not called.
double PeepholeReadDouble(const QString& line, qsizetype start, qsizetype width, int* error = nullptr)
{
    if (error) *error = 1;
    const QString field = PeepholeField(line, start, width);
    return field.isEmpty() ? 0.0 : GetDouble(field, 0, field.size(), 1, error);
}

// A missing field reads as 0. A header cut before column 52 therefore has flags 0: border hidden,
// no grid, fixed.
int PeepholeReadInt(const QString& line, qsizetype start, qsizetype width)
{
    const QString field = PeepholeField(line, start, width);
    return field.isEmpty() ? 0 : static_cast<int>(GetInt(field, 0, field.size(), nullptr));
}

/// Appends blanks up to `start`, then the picture filled with the value; false when it does not fit.
bool PeepholePutDouble(QString& line, qsizetype start, const char* picture, double value)
{
    if (line.size() < start) line.append(QString(start - line.size(), u' '));
    const auto width = static_cast<qsizetype>(std::strlen(picture));
    // The picture is appended at the end of the line but filled in at `start`, so the two agree
    // only while the line is no longer than `start`. Fields must be put from left to right.
    line.append(QLatin1String(picture));
    return SetDouble(value, line, start, width) == 1;
}

// The same scheme as PeepholePutDouble, with a picture of `width` number signs.
bool PeepholePutInt(QString& line, qsizetype start, qsizetype width, std::int64_t value)
{
    if (line.size() < start) line.append(QString(start - line.size(), u' '));
    line.append(QString(width, u'#'));
    return SetInt(value, line, start, width) == 1;
}

/// A line of the viewport block: a letter of its records, or a blank or comment line.
bool IsPeepholeBlockLine(const QString& line)
{
    // Tested first, because line[0] needs at least one character.
    if (line.isEmpty()) return true;
    // The header letter "o" is not in this list, so the header of a following viewport ends the
    // current block.
    switch (line[0].unicode()) {
    case u' ':
    case u'!':
    case u'c':
    case u'l':
    case u'p':
    case u'd':
        return true;
    default:
        return false;
    }
}

/// What the block says about the border besides its vertices.
struct PeepholeBorderStyle
{
    QString layerName;
    // Tells a block without an "l" line, whose border gets a null line type, from one whose "l"
    // line gives number 0, which is looked up.
    bool lineStyleGiven = false;
    QString lineTypeName;
    int lineTypeNumber = 0;
    double factor = 1.0;
};

// Two forms are told apart by length. Beyond 14 characters the name starts at column 14 and the
// factor stands in columns 4-13; otherwise a number stands in columns 1-3 and the factor is 1. A
// later "l" line replaces the earlier one completely.
void ReadPeepholeLineStyle(const QString& line, PeepholeBorderStyle& style)
{
    style.lineStyleGiven = true;
    if (line.size() > 14) {
        style.lineTypeName = line.mid(14);
        // A name of blanks only becomes empty here, and LoadMetaFile then looks the line type up
        // by the number 0 set below.
        while (style.lineTypeName.endsWith(u' '))
            style.lineTypeName.chop(1);
        style.lineTypeNumber = 0;
        style.factor = PeepholeReadDouble(line, 4, 10);
        return;
    }
    style.lineTypeName.clear();
    style.lineTypeNumber = PeepholeReadInt(line, 1, 3);
    style.factor = 1.0;
}

tagPOLYVERTEX ReadPeepholeVertex(const QString& line)
{
    tagPOLYVERTEX vertex;
    vertex.x = PeepholeReadDouble(line, 4, 10);
    vertex.y = PeepholeReadDouble(line, 14, 10);
    // The bulge field starts at column 44, and a line under 54 characters counts as having none:
    // the segment stays straight.
    if (line.size() >= 54) {
        int error = 0;
        vertex.bulge = PeepholeReadDouble(line, 44, 25, &error);
        // An error of 2 or more discards the value read and makes the segment straight; a lower
        // one keeps it.
        if (error >= 2) vertex.bulge = 0.0;
    }
    return vertex;
}
} // namespace

std::int64_t KxPeephole::LoadMetaFile(KxFile* file, std::int64_t lineIndex, const QString& firstLine)
{
    // The header values go straight into the members, before the block is checked; a later return
    // of -1 does not put the former ones back.
    m_nChildIndex = PeepholeReadInt(firstLine, 1, 3);
    m_dX0 = PeepholeReadDouble(firstLine, 4, 10);
    m_dY0 = PeepholeReadDouble(firstLine, 14, 10);
    m_dSX = PeepholeReadDouble(firstLine, 24, 14);
    m_dSY = PeepholeReadDouble(firstLine, 38, 14);
    const int flags = PeepholeReadInt(firstLine, 52, 2);
    m_dAngle = PeepholeReadDouble(firstLine, 54, 14);
    m_bBorderShown = (flags & kFlagBorderShown) ? 1 : 0;
    m_bGridFlag = (flags & kFlagGrid) ? 1 : 0;
    m_bFixed = (flags & kFlagNotFixed) ? 0 : 1;
    // Must follow the grid flag as well as the transformation, since both are copied.
    RememberTrans();

    PeepholeBorderStyle style;
    std::vector<tagPOLYVERTEX> vertices;
    QStringList displayLines;
    std::int64_t last = lineIndex;
    QString line;
    for (std::int64_t number = lineIndex + 1; file->Read(line, static_cast<std::uint64_t>(number), 0) >= 0; ++number) {
        if (!IsPeepholeBlockLine(line)) break;
        // Blank and comment lines advance it too, so the caller can go on reading at the returned
        // number plus 1.
        last = number;
        if (line.isEmpty()) continue;
        switch (line[0].unicode()) {
        case u'c':
            style.layerName = line.mid(4).trimmed();
            break;
        case u'l':
            ReadPeepholeLineStyle(line, style);
            break;
        case u'p':
            vertices.push_back(ReadPeepholeVertex(line));
            break;
        case u'd':
            // Kept for later, because these lines are applied on top of the layer table's values,
            // which are fetched only once the border stands.
            displayLines.append(line);
            break;
        default:
            break;
        }
    }
    // Without scales the transformation has no inverse: such a block makes no viewport.
    if (vertices.size() <= 2 || std::fabs(m_dSX) < 1e-10 || std::fabs(m_dSY) < 1e-10) return -1;

    KxLayers* layers = Layers();
    KxLayer* layer = nullptr;
    // The first layer of the table serves only when no name was read or there is no frame sheet; a
    // name the sheet does not find does not fall back to it.
    if (!style.layerName.isEmpty() && m_pFrameSheet)
        layer = m_pFrameSheet->GetLayer(style.layerName);
    else if (layers && layers->GetLayerCount(0) > 0)
        layer = layers->GetLayer(0, 0);
    KxLineTypes* lineTypes = m_pFrameSheet ? m_pFrameSheet->GetLineTypes() : nullptr;
    KxLineType* lineType = nullptr;
    if (style.lineStyleGiven)
        lineType = style.lineTypeName.isEmpty() ? KxDrawResources::GetLineType(lineTypes, style.lineTypeNumber)
                                                : KxDrawResources::GetLineType(lineTypes, style.lineTypeName);
    if (!MakeBorder(vertices, layer, lineType, style.factor)) return -1;

    // The table's values come first and the "d" lines overwrite single entries, so a layer without
    // such a line keeps the state it has in the table. The lines work on composed values, which
    // SetLayerDisplay splits again.
    SetLayerDefault();
    KxUIntArray display;
    GetLayerDisplay(&display);
    for (const QString& displayLine : displayLines)
        LoadLayerShow(displayLine, &display);
    SetLayerDisplay(display);
    return last;
}

int KxPeephole::MakeBorder(const std::vector<tagPOLYVERTEX>& vertices, KxLayer* layer, KxLineType* lineType,
                           double factor)
{
    if (vertices.size() <= 2) return 0;
    tagDRAWDESC* plain = KxDrawBase::CreateItemFromVertices(vertices, kDrawPolyline, 0);
    if (!plain) return 0;
    // The arcs are drawn through their chord points, made at the frame sheet's scale.
    tagDRAWDESC* border = KxDrawBase::ApproxItem(plain, m_pFrameSheet ? m_pFrameSheet->GetXScale() : 1.0);
    // The approximated border is an item of its own, so the plain one is freed whether or not the
    // approximation succeeded.
    KxDrawBase::DeleteDrawItems(plain, 0);
    if (!border) return 0;
    border->pNext = nullptr;
    border->pPrev = nullptr;
    if (layer) border->pLayer = layer;
    border->dwPen = KxLayer::GetPenOfLayer();
    border->pResource = lineType;
    // The slot depends on the vertex count of the finished border, which includes chord points;
    // vertices.size() would give the wrong place once there are arcs.
    KxDrawDesc::Slots(border)[KxDrawDesc::LineFactorSlot(KxDrawDesc::VertexCount(border))] = factor;
    // Hands over ownership and frees the former border. Coming last, it leaves that border in
    // place when building fails.
    SetBorder(border);
    return 1;
}

int KxPeephole::LoadLayerShow(const QString& line, KxUIntArray* display) const
{
    // "d   Walls|255|1" gives the parts "Walls", "255" and "1"; parts after the third are ignored.
    const QStringList parts = line.mid(4).split(u'|');
    if (parts.size() < 3) return 0;
    KxLayers* layers = Layers();
    if (!layers) return 0;
    const int index = layers->GetLayerIndex(parts[0].trimmed(), 0);
    if (index < 0 || index >= display->GetSize()) return 0;
    // The mask keeps the colour out of the visibility bits: 255 with visibility 1 composes to
    // 0x010000FF.
    const auto colour = static_cast<std::uint32_t>(GetInt(parts[1], 0, parts[1].size(), nullptr)) & 0xFFFFFFu;
    const auto visible = static_cast<int>(GetInt(parts[2], 0, parts[2].size(), nullptr));
    (*display)[index] = ComposeLayerDisplay(visible, colour);
    return 1;
}

int KxPeephole::SaveMetaFile(KxFile* file, const std::vector<std::int64_t>& layerUseCounts) const
{
    // A shown border without grid on a loose viewport gives 1 + 0 + 4 = 5.
    const int flags =
        (m_bBorderShown ? kFlagBorderShown : 0) + (m_bGridFlag ? kFlagGrid : 0) + (m_bFixed ? 0 : kFlagNotFixed);
    QString header = QStringLiteral("o");
    // The chain runs from left to right and each field ends where the next begins. The header is
    // written only when complete, so a value that does not fit leaves the file untouched.
    if (!PeepholePutInt(header, 1, 3, m_pChildSheet ? m_pChildSheet->GetNumber() : 0) ||
        !PeepholePutDouble(header, 4, "####.#####", m_dX0) || !PeepholePutDouble(header, 14, "####.#####", m_dY0) ||
        !PeepholePutDouble(header, 24, "##.###########", m_dSX) ||
        !PeepholePutDouble(header, 38, "##.###########", m_dSY) || !PeepholePutInt(header, 52, 2, flags) ||
        !PeepholePutDouble(header, 54, "###.##########", m_dAngle))
        return 0;
    if (file->Write(header, 0) <= 0) return 0;
    if (m_pBorder && KxDrawDesc::IsLine(m_pBorder->nType)) {
        if (m_pBorder->pLayer && !KxDrawBase::WriteMetaRemark(file, m_pBorder->pLayer->GetName(), 1)) return 0;
        const double factor =
            KxDrawDesc::Slots(m_pBorder)[KxDrawDesc::LineFactorSlot(KxDrawDesc::VertexCount(m_pBorder))];
        if (!KxDrawBase::WriteMetaLineStyle(file, static_cast<KxLineType*>(m_pBorder->pResource), factor, 1)) return 0;
        std::vector<tagPOLYVERTEX> vertices;
        KxDrawBase::GetVerticesOfPolyline(m_pBorder, vertices, 1);
        if (!KxDrawBase::WriteMetaPolyLine(file, vertices, 1, QString())) return 0;
    }
    KxLayers* layers = Layers();
    const int count = layers ? layers->GetLayerCount(0) : 0;
    // Stops at the shorter of table and counts, which is how a missing count acts as 0.
    for (int i = 0; i < count && i < static_cast<int>(layerUseCounts.size()); ++i) {
        if (layerUseCounts[static_cast<std::size_t>(i)] <= 0) continue;
        KxLayer* layer = layers->GetLayer(i, 0);
        std::uint32_t colour = 0;
        // Layers beyond the stored display are written with their own values, so saving also works
        // when no display was set.
        const int visible = GetShowOfLayer(layers, layer, i, &colour);
        const QString line = QStringLiteral("d   %1|%2|%3").arg(layer->GetName()).arg(colour).arg(visible);
        if (file->Write(line, 0) <= 0) return 0;
    }
    return 1;
}
