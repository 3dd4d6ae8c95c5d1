#pragma once
// KxOuterFormats: the outer paper formats of the paper format file "PLANFORM.DAT" that a plan frame can be made to
// fill, and the net map size a format leaves for a frame parameter set. A line beginning with "!" is a comment;
// every other line is name "|" width "|" height of the sheet at its cut edge, in centimetres.
//
// Mended: a line whose width or height is no positive finite number (or that is longer than kMaxLineLength) is not
// taken, so that a damaged file cannot make a frame of no or negative size; and the net size also takes off the
// grid margins R28 + R29 and R26 + R27 when the frame has one, so that the framed sheet stays within the format.
// Stateless; reads with the file layer's line reader.

#include <QString>
#include <vector>

class KxParams;

class KxOuterFormats
{
public:
    /// One paper format: its name and its cut-edge size (cm).
    struct Format
    {
        QString name;
        double width = 0.0;
        double height = 0.0;
    };
    static constexpr qsizetype kMaxLineLength = 4096;
    static constexpr std::size_t kMaxFormats = 10000;

    /// The formats of the file in file order; empty when it cannot be opened or holds none.
    static std::vector<Format> Load(const QString& path);
    /// The format of one line; false for a comment, an empty line or a line that does not read.
    static bool ParseLine(const QString& line, Format& format);
    /// The net width and height (cm) the format leaves: W - R1 - R2 and H - R5 - R6, less the grid margins when
    /// there is one. False when either is negative (the parameters already exceed the format).
    static bool NetSize(const Format& format, const KxParams& params, double* width, double* height);
};
