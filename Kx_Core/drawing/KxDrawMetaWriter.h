#pragma once
// KxDrawMetaWriter: the writers of the text metafile - one line per record in fixed columns, lower-case
// letters the current forms, upper-case the old forms (written on request) - and the writer of a whole list of
// records. It holds no state; a value that does not fit its field fails the record (0) and is reported through
// the feedback. KxDrawBase derives from it, so that callers keep writing KxDrawBase::SaveMetaFile; the reader
// is KxDrawBase::LoadMetaFile.

#include <QString>
#include <cstdint>
#include <vector>

class KxFeedback;
class KxFile;
class KxLayers;
class KxLineType;
class KxSymbol;
struct tagDRAWDESC;
struct tagPOLYVERTEX;

class KxDrawMetaWriter
{
public:
    /// Writes the records of the list from `head`: state records where they change, then each element, in
    /// ascending layer priority; layer records only with a table; the end record with writeTail 1. 1 done, 0
    /// on the first failed write or a value that cannot be written (reported).
    static int SaveMetaFile(KxFile* file, tagDRAWDESC* head, KxLayers* layers, double symbolFactor, int newForms,
                            int writeTail, int shortImageNames, int keepWmsTemporary, KxFeedback& feedback);
    /// The start record of a sheet: size, the six frame parameters, number, type and name.
    static int WriteMetaStart(KxFile* file, double width, double height, const double params[6], int number,
                              unsigned type, const QString& name);
    static int WriteMetaTail(KxFile* file, int newForms);
    static int WriteMetaSourceFilename(KxFile* file, const QString& name);
    static int WriteMetaRemark(KxFile* file, const QString& layerName, int newForms);
    static int WriteMetaPen(KxFile* file, std::uint32_t pen, int newForms);
    /// Fails for a factor whose "%10.5f" form is wider than ten columns.
    static int WriteMetaLineStyle(KxFile* file, KxLineType* lineType, double factor, int newForms);
    static int WriteMetaFont(KxFile* file, int code, double widthFactor, double slant, int newForms);
    static int WriteMetaAlign(KxFile* file, int align, int newForms);
    static int WriteMetaPattern(KxFile* file, const tagDRAWDESC* area);
    /// Real vertices only (arc points are skipped); the text goes on the first vertex (new form).
    static int WriteMetaPolyLine(KxFile* file, const std::vector<tagPOLYVERTEX>& vertices, int newForms,
                                 const QString& text);
    static int WriteMetaSymbol(KxFile* file, double x, double y, double z, double size, double angle,
                               KxSymbol* symbol, const QString& text);
    static int WriteMetaText(KxFile* file, double x, double y, double z, double height, double angle,
                             const QString& text, int newForms);
    static int WriteMetaTextAttributes(KxFile* file, int background, int refLine, double refX, double refY,
                                       double refZ, double gap, double colour);
    /// The slope record and its two border lines as "p" blocks without texts.
    static int WriteMetaSlope(KxFile* file, const tagDRAWDESC* slope);
    /// The raster image record (width and height in pixels) and, for an opacity below 1, the opacity record.
    static int WriteMetaImage(KxFile* file, double x, double y, double pixelSize, double angle, double colour1,
                              double colour2, double width, double height, double opacity, const QString& fileName,
                              int fixed, int transparent);
    /// The web-map record: the cache file, "|" and the rest of the element text as given; then, for an
    /// opacity below 1, the opacity record.
    static int WriteMetaWMS(KxFile* file, double x, double y, double pixelSize, double angle, const QString& cacheFile,
                            const QString& rest, int axisXY, double opacity);
};
