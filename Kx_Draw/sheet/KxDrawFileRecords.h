#pragma once
// KxDrawFileRecords: the records that a drawing file adds around the element records of its sheets - the layer
// lines at its head, the division into sheet blocks and the sheet header lines ("b", and "B" of old files).
//
// A block runs from its header line to the line before the next header, or to the last line; it counts as a sheet
// only when one of its lines starts with an element letter. Every block this system writes ends with the end record;
// a block without it was cut off (a file that ends too early) or damaged. The scan reads every line once, front to back, so that
// files of a million lines cost one pass of the file's reader.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <vector>

class KxFile;

class KxDrawFileRecords
{
public:
    /// Lines of one sheet block, counted from 1 (first 0: a headerless file).
    struct Block
    {
        std::int64_t first = 0;
        std::int64_t last = 0;
        bool ended = false; ///< the end record ("e", old "E") follows the block's last element line
    };

    /// What a sheet header line holds.
    struct Header
    {
        double params[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 0.0, 0.0}; ///< x0, y0, a, b, c, d, width, height
        unsigned type = 0;
        int number = 0;
        QString name;
    };

    /// What the scan found.
    struct Scan
    {
        std::vector<Block> blocks;
        QStringList layerDefinitions; ///< the "a" lines from column 4 on, in file order
        std::int64_t lineCount = 0;
        std::int64_t strayLine = 0; ///< first element line before the first header (headerless 0 only), else 0
    };

    /// The layer line of a layer definition: "a" and three blanks before it.
    static QString LayerLine(const QString& definition);
    static bool IsHeaderLetter(QChar c) { return c == u'b' || c == u'B'; }
    /// "P", "Q", "S", "T", "e", "i", "p", "q", "s", "t", "w": a block with one of them is a sheet.
    static bool IsElementLetter(QChar c);

    /// One pass over the lines of the open file: the sheet blocks and the layer definitions. Without headerless,
    /// element lines before the first header make no block (their first line is kept in strayLine). With
    /// headerless, a file whose last running block has no element letter becomes one block from line 0 to the last
    /// line.
    static Scan ScanFile(KxFile& file, unsigned headerless);

    /// Reads a header line ("b" or "B"); false when the line is no header or one of its number fields cannot be
    /// read. A "B" line shorter than 116 characters gives the identity parameters, shorter than 121 the plan
    /// frame type and the name `unnamed`.
    static bool ReadHeader(QStringView line, const QString& unnamed, Header& header);
};
