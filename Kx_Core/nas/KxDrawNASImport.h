#pragma once
// KxDrawNASImport: turns the features of one NAS (ALKIS) file into drawing elements (KxDrawBase::LoadNASFile).
// The NAS reader has read the file, or several, into record lists (nas/KxNASRecords.h); the NAS import dialog has
// built the mapping tables (KxNASImportTables) that say per object class how its features are drawn. Point
// features become symbols, line features polylines or filled areas with their outlines (arcs as bulges), and
// presentation texts become text elements. Object types of the classes (and of the classes with the suffix of
// their criteria values) are added to the application's table.
//
// It runs in four steps: object types of the classes, lines and areas, points, texts. Each new element takes the
// drawing state (layer, pen, line style, pattern, font, alignment) set for its feature; the state stays as the
// last feature set it, and the last polyline stays buffered until the caller closes the drawing.
//
// Mapping rows are texts of fields separated by "|", field 0 the key:
//   point classes    class | colour | symbol name | symbol size in tenths | symbol rotation (degrees)
//   line classes     class | line colour | line type ("1") | weight index ("1") | area colour |
//                    pattern ("SOLID"; string 6959 "Keines": no area) | pattern factor ("1.0") | pattern angle
//   line functions   class "_" function | as line classes
//   line origins     Datenerhebung | line colour | line type ("1") | weight index ("1")
//   point accuracy   "H", "G" or "V" and the value | use symbol (0 no) | symbol name | use colour (0 no) | colour
//   text classes     class | colour | font code | slant (degrees) | width factor | text height in tenths
// Defaults of empty fields in brackets; integers are read with GetInt, decimals with GetDouble (empty reads 0).
// Colours are COLORREF values; -1 takes the colour of the element's layer.
//
// Criteria: a line's Funktion (F) and Datenerhebung (D), a point's Herkunft (H), Genauigkeitsstufe (G) and
// Vermarkungsart (V) select further rows; each value v found in the order given makes the suffix "_" + v + suffix
// of the object code and layer (later letters end up in front). A value whose row is missing still makes the
// suffix; a missing value makes none.
//
// UI thread only; progress and cancel through the feedback handed in.

#include "geometry/KxRect.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class KxDrawBase;
class KxFeedback;
class KxObjectType;
class KxObjectTypes;
class KxSymbol;
struct KxNASFeatureLists;
struct tagNASLINE;
struct tagNASPOINT;
struct tagNASTEXT;

/// The mapping tables and switches of the NAS import dialog.
struct KxNASImportTables
{
    QStringList pointClasses;  ///< point class rows
    QStringList lineClasses;   ///< line class rows
    QStringList textClasses;   ///< text class rows
    int useFunctions = 0;      ///< lines take the rows of their Funktion
    QStringList lineFunctions; ///< line function rows
    int appendSecondText = 0;  ///< a text gets its second text (the parcel's area) as a second line
    int backgroundMode = 1;    ///< background of the new texts: 1 none, 0 or 2 filled
    KxRect area;               ///< area of interest (plan metres); empty: everything
    QString advModel;          ///< the chosen AdV standard model of the texts
    QStringList accuracyRows;  ///< point accuracy rows; empty: no point criteria
    QString pointOrder;        ///< order of the point criteria: "H", "G", "V" separated by "|"
    int useOrigins = 0;        ///< lines take the rows of their Datenerhebung
    QStringList lineOrigins;   ///< line origin rows
    QString lineOrder;         ///< order of the line criteria: "F" and "D" separated by "|"
    KxObjectTypes* objectTypes = nullptr; ///< the object types the classes are found in and added to (the program's)
};

class KxDrawNASImport
{
public:
    /// How a line or area is drawn: the fields of a line class or function row, defaults applied.
    struct LineLook
    {
        std::uint32_t lineColour = 0;
        QString lineType = QStringLiteral("1");
        int weight = 1; ///< index into the line-weight scale
        std::uint32_t areaColour = 0;
        QString pattern = QStringLiteral("SOLID");
        double patternFactor = 1.0;
        double patternAngle = 0.0; ///< degrees
    };

    /// Works on the drawing with the tables; both must outlive the object.
    KxDrawNASImport(KxDrawBase& drawing, const KxNASImportTables& tables, KxFeedback& feedback);

    /// Draws the features whose file name is `fileName` (case-sensitive); new object types go to `scope`. 0 done,
    /// -1 when an object type cannot be added or the user stops (the elements drawn so far stay).
    int Run(const QString& fileName, int scope, KxNASFeatureLists& features);

    /// The alignment code of a text (tens 1 base line, 2 middle, 3 top; units 1 left, 2 centre, 3 right) from its
    /// vertical value ("Basis", "Mitte", "oben") and horizontal value ("links..." , "zentrisch", "rechts..."),
    /// letter case ignored; a missing or unknown value counts as middle or centre.
    static int TextAlignCode(const QString& horizontal, const QString& vertical);
    /// The bulge of the circular arc through P1, P2 and P3 from P1 to P3 (positive counter-clockwise) into
    /// *bulge; false when the points give no arc (a half segment below 0.001, collinear points, a chord that
    /// fails), the bulge then 0.
    static bool ArcBulge(double x1, double y1, double x2, double y2, double x3, double y3, double* bulge);
    /// The fields of a line class or function row (split at "|"), defaults applied.
    static LineLook ReadLineLook(const QStringList& fields);
    /// The pen of an element in the colour (-1: the layer's) with the weight index or the layer's weight.
    static std::uint32_t NASPen(std::uint32_t colour, int colourByLayer, int weight, int weightByLayer);

private:
    using RowIndex = QHash<QString, QStringList>;
    /// The drawing fields of a point class row, read once per run.
    struct PointLook
    {
        std::uint32_t colour = 0;
        QString symbol;
        double size = 0.0; ///< the row's size times 0.1
        double rotation = 0.0;
    };
    /// What one accuracy row sets: the symbol and the colour, each when its switch is on.
    struct AccuracyLook
    {
        bool setsSymbol = false;
        QString symbol;
        bool setsColour = false;
        std::uint32_t colour = 0;
    };

    /// Step 1: object types for the classes of the point and line class rows; false when one cannot be added.
    bool AddClassTypes(KxObjectTypes& types, int scope);
    bool AddClassTypesOf(KxObjectTypes& types, const QStringList& rows, unsigned attributesId, int scope);
    /// Steps 2 to 4: draws each record of the file (`draw`: 1 drawn, 0 skipped, -1 failed) and counts the drawn
    /// ones; -1 stopped or failed, else 0.
    template <class Record, class Draw>
    int DrawEach(std::vector<std::unique_ptr<Record>>& records, Draw draw);
    /// Step 2, one line or area: 1 drawn, 0 skipped, -1 when an object type cannot be added.
    int DrawLine(KxObjectTypes& types, int scope, const tagNASLINE& line);
    /// The suffix of a line's criteria values; the rows found replace the fields of `look`.
    QString LineCriteria(const tagNASLINE& line, LineLook& look) const;
    /// Draws the vertices walked as straight segments and arcs, the name and information on the first vertex.
    void DrawLineGeometry(const std::vector<double>& xs, const std::vector<double>& ys, const QStringList& kinds,
                          const QString& name, const QString& info);
    /// Step 3, one point: as DrawLine.
    int DrawPoint(KxObjectTypes& types, int scope, const tagNASPOINT& point);
    /// The suffix of a point's criteria values; the accuracy rows of each value may set symbol and colour.
    QString PointCriteria(const tagNASPOINT& point, QString& symbol, std::uint32_t& colour) const;
    /// The drawing's symbol of the name (made as a placeholder when missing), looked up once per name and run.
    KxSymbol* FoundSymbol(const QString& name);
    /// Step 4, one text: 1 drawn, 0 skipped.
    int DrawText(tagNASTEXT& text);
    /// Makes sure class + suffix has a type: a copy of the class's type (made when missing) with code and
    /// descriptions class + suffix, finished by `prepare`; false when a type cannot be made or added.
    template <class Prepare>
    bool AddSuffixType(KxObjectTypes& types, const QString& objectClass, const QString& suffix, int scope,
                       Prepare prepare);
    /// One more feature drawn: the progress; false when the user stops.
    bool CountDrawn();
    static RowIndex IndexRows(const QStringList& rows, bool lastWins);
    static QHash<QString, QList<QStringList>> IndexAllRows(const QStringList& rows);
    /// The looks of the rows, the criteria orders and the no-pattern text, read once per run.
    void ReadLooks();
    /// The letters of a criteria order ("V|G|H"), trimmed.
    static QStringList OrderLetters(const QString& order);

    KxDrawBase& m_drawing;
    const KxNASImportTables& m_tables;
    KxFeedback& m_feedback;
    QString m_fileName;
    std::int64_t m_total = 0;
    std::int64_t m_drawn = 0;
    RowIndex m_functionRows;
    RowIndex m_originRows;
    RowIndex m_textRows;
    QHash<QString, LineLook> m_lineLooks;
    QHash<QString, PointLook> m_pointLooks;
    QHash<QString, QList<AccuracyLook>> m_accuracyLooks;
    QStringList m_lineOrder;
    QStringList m_pointOrder;
    QString m_noPattern;
    /// The codes whose object types this run has made sure of (types are only ever added during a run).
    QSet<QString> m_typesMade;
    /// The symbols this run has found by name (a symbol found stays in the table while the run draws).
    QHash<QString, KxSymbol*> m_symbolsFound;
    /// The vertices of the line being drawn, kept from line to line.
    std::vector<double> m_xs, m_ys;
};
