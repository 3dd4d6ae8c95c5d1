#pragma once
// KxTransSheet: carries every element of one drawing sheet by a parameter transformation or from one coordinate
// reference system into another and puts each result in the place of its element (recorded for undo unless
// switched off). Positions and heights move with the transformation (between systems the heights follow the level
// mode); directed elements (symbols, texts, images, area hatchings) turn by the local change of the direction of
// grid north; symbol sizes and text heights follow the local scale when asked; image sizes always.
//
// Calling order: construct on a sheet, SetTransformation or SetDatums, optionally SetLevelTrans, SetScale,
// SetRotate, SetUndo, SetFeedback, SetReports, then Execute. The systems are taken whenever a source system is set.
// Elements that cannot be transformed (map-service images, positions outside the systems) are counted and reported
// as error 23555 of sender "TransSheet" (to the reports given, when there are any).

#include <cstdint>

class KxDatum;
class KxFeedback;
class KxReports;
class KxSheetFace;
class KxTransformation;
struct tagDRAWDESC;

class KxTransSheet
{
public:
    explicit KxTransSheet(KxSheetFace* sheet) : m_pSheet(sheet) {}
    virtual ~KxTransSheet() = default;

    /// The parameter transformation (not owned); it may carry a collocation of residuals.
    void SetTransformation(const KxTransformation* transformation) { m_pTransformation = transformation; }
    /// The system of the sheet's coordinates and the one they are carried into (neither owned); the relation of
    /// the two (KxDatum::Compare: 0 equal, 1 projection or zone only, 2 reference systems differ).
    void SetDatums(const KxDatum* source, const KxDatum* target);
    /// Heights between systems: mode 0 kept, 1 transformed with the positions, 2 raised by `shift` metres.
    void SetLevelTrans(int mode, double shift)
    {
        m_nLevelMode = mode;
        m_dLevelShift = shift;
    }
    /// Non-zero: symbol sizes and text heights are multiplied by the local scale.
    void SetScale(int scale) { m_bScale = scale; }
    /// Non-zero: symbols and texts of angle 0 are turned as well.
    void SetRotate(int rotate) { m_bRotate = rotate; }
    void SetUndo(bool undo) { m_bUndo = undo; }
    /// Receives the progress in percent (a stop ends the run after the current element) and the message on a
    /// position whose local scale cannot be found. Null: no progress, the message goes nowhere.
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    /// Where the elements that could not be transformed are reported; null: the application's reports.
    void SetReports(KxReports* reports) { m_pReports = reports; }

    /// Transforms the whole sheet. The number of elements that could not be transformed.
    std::int64_t Execute();

    /// The element operations on a copy in world coordinates: 1 done, 0 when a position could not be transformed
    /// (the operation stops there; a parameter transformation carries every position).
    int TransPolyline(tagDRAWDESC* e) const;
    int TransSymbol(tagDRAWDESC* e) const;
    int TransText(tagDRAWDESC* e) const;
    int TransArea(tagDRAWDESC* e) const;
    int TransImage(tagDRAWDESC* e) const;
    int TransSlope(tagDRAWDESC* e) const;

private:
    /// The element operation of the copy's type; 0 for a type that is not transformed.
    int TransElement(tagDRAWDESC* e) const;
    /// Change of the direction of grid north at the position, degrees.
    double CalcRotation(double x, double y) const;
    /// Local scale along x and along y at the position; 0 when the position cannot be transformed.
    int CalcScale(double x, double y, double* sx, double* sy) const;
    /// One position (x, y, z in, out) with the level mode applied; by parameters the height is transformed only
    /// when it is not 0. 0 when it cannot be transformed.
    int TransPoint(const double in[3], double out[3]) const;
    /// One position between the two systems (special transformation of either first); 0 on failure.
    int TransPointByDatum(const double in[3], double out[3]) const;
    /// The `count` points of a list (three or four slots apart); their heights are written back only when the
    /// first point of the list holds a height. 0 at the first point that cannot be transformed.
    int TransPointList(double* first, std::int64_t count, std::int64_t stride) const;
    /// Position of a symbol or text (x, y, z at `p`), its height written back only when `height`; 0 on failure.
    int TransPosition(double* p, bool height) const;
    /// The copy with its hachures drawn again in plan coordinates; the element that replaces the copy.
    tagDRAWDESC* RebuildSlope(tagDRAWDESC* copy) const;

    KxSheetFace* m_pSheet;
    const KxDatum* m_pSource = nullptr;
    const KxDatum* m_pTarget = nullptr;
    int m_nRelation = 0;
    int m_nLevelMode = 0;
    double m_dLevelShift = 0.0;
    const KxTransformation* m_pTransformation = nullptr;
    int m_bScale = 0;
    int m_bRotate = 0;
    KxFeedback* m_pFeedback = nullptr;
    KxReports* m_pReports = nullptr;
    bool m_bUndo = true;
};
