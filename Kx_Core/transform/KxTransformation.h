#pragma once
// KxTransformation: the parameters of one coordinate transformation (height, Helmert, affine, spatial
// or scaling with shift), held, applied, inverted, composed and split, with a list of weighted control
// points; and, as static members, the suite's shared dense linear algebra (packed symmetric inversion
// with rank detection, a small full inversion, Gauss elimination).
//
// Twelve parameters in the order tx, ty, tz, a11, a12, a21, a22, a33, a13, a23, a31, a32:
//   x' = tx + a11·x + a12·y + a13·z,  y' = ty + a21·x + a22·y + a23·z,  z' = tz + a31·x + a32·y + a33·z.
// A vector of eight carries the first eight. Component flags: 1 x, 2 y, 4 height (3 plane, 7 spatial).
// Types 0 to 9; the stored type is a cache that the parameter setters re-determine.

#include "geometry/KxPoint.h"
#include "utilities/KxFeedback.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class KxCollocation;
class KxFile;
class KxObjectType;
class KxPointArray;
class KxStepPage;

class KxTransformation
{
public:
    static constexpr int kParamCount = 12;
    enum ParamIndex { kTx, kTy, kTz, kA11, kA12, kA21, kA22, kA33, kA13, kA23, kA31, kA32 };

    /// Progress of a long inversion in percent; 0 from the callback stops the work (result −1).
    using Progress = std::function<int(double percent)>;

    KxTransformation();
    /// Takes the parameters, the type (as GetType gives it) and the name; no control points.
    KxTransformation(const KxTransformation& other);
    KxTransformation& operator=(const KxTransformation&) = delete;
    virtual ~KxTransformation();

    // ---- Parameters ----------------------------------------------------------------------
    /// Frees the collocation and sets the plane part (flags & 3) and/or the height part (flags & 4) to
    /// the identity; all three flags also clear the spatial coupling terms. The type stays.
    void Reset(unsigned flags);
    /// Takes indices 0 to 7 (and 8 to 11 when count > 11) unless they equal the current ones within
    /// the tolerances; re-determines the type.
    void SetParams(const double* params, int count);
    /// Writes indices 0 to 7 (and 8 to 11 when count > 11); the stored type.
    unsigned GetParams(double* params, int count) const;
    /// tx, ty, a11, a12, a21, a22 from a vector of at least 7; re-determines the type.
    void SetHzParams(const double* params);
    /// tz and a33 from a vector of at least 8; re-determines the type.
    void SetVtParams(const double* params);
    /// All twelve parameters and the stored type of the other; frees the collocation.
    void SetTrans(const KxTransformation& other);
    /// 1 when the vector equals the parameters: shifts within the position and height tolerances of
    /// the core application, matrix terms within 1e-13 (the coupling terms only when count is 12).
    int AreEqualParams(const double* params, int count) const;
    double GetParam(int index) const { return m_params[index]; }

    void SetType(unsigned type) { m_type = type; }
    /// The stored type, or the determined one (not stored) while the stored one is 0.
    unsigned GetType() const;
    unsigned DetermineType() const;
    /// The display name of the type ("Unbekannter Typ", ...); empty outside 0 to 9.
    static QString GetTypeDesc(unsigned type);
    QString GetTypeDesc() const { return GetTypeDesc(GetType()); }
    QString GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    // ---- Queries -----------------------------------------------------------------------
    int HasEffect(unsigned flags) const;
    /// Whether a scale of the components differs from 1 by more than 1e-8; stores the type when it is 0.
    int HasScaleEffect(unsigned flags);
    int Check() const { return Check(m_params, m_type); }
    /// Type 4: |det| > 1e-7; else plane determinant and a33 both above 1e-7 in magnitude.
    static int Check(const double* params, unsigned type);
    static double GetDeterminante(const double* params);
    /// Length of the shift in the components asked for; tx, ty, tz into `shift` when given.
    double GetShift(unsigned flags, double* shift = nullptr) const;
    double GetScale(unsigned flags) const;
    /// The two principal scales of the plane matrix, for types 5 to 8 only (else 0, nothing written).
    int GetScales(double scales[2]) const;
    /// Rotation of the plane part, clockwise as bearings are, in [0, full circle) of the unit.
    double GetAngle(unsigned unit) const;
    double GetFactor() const;
    int IsType3D() const;
    int IsConformal() const;

    // ---- Transforming ------------------------------------------------------------------
    KxPoint TransPoint(const KxPoint& point) const;
    KxPoint TransPoint(double x, double y) const;
    /// Writes the components of the flags into `p` (which holds the current coordinates); see the
    /// source for which components are filled only when unset (1e100).
    void TransPoint(double x, double y, double z, double p[3], unsigned flags) const;
    double TransHeight(double z) const;
    double TransBearing(double x, double y, double bearing, unsigned unit) const;

    // ---- Composition and decomposition ---------------------------------------------------
    /// Replaces the parameters by the inverse mapping; 0 (nothing changed) for a singular matrix.
    int Invert();
    /// This, then `other`: matrix M_other·M_this, shift t_other + M_other·t_this.
    void Append(const KxTransformation& other);
    /// Scale and three rotations (gon) about the axes 3, 2, 1; with `verify` asks when the matrix is
    /// not conformal. 1, or 0 (message) when the determinant is below 1e-8 or the user declines. The
    /// message and the question go through the feedback.
    int SplitMatrix(double angles[3], int axes[3], double* scale, int verify,
                    KxFeedback& feedback) const;
    /// Rotation matrix (row by row) about axis 1, 2 or 3 by an angle in gon.
    static void BuildRotMatrix(double angle, int axis, double out[9]);
    /// out = a·b for 3×3 matrices row by row (out may not alias a or b).
    static void MulMatrix(const double a[9], const double b[9], double out[9]);

    // ---- Control points -------------------------------------------------------------------
    /// Adds a control point with its weights in x and y; its index in the control-point store.
    std::int64_t AddCtrlPoint(const QString& name, std::uint32_t validity, double x, double y, double z,
                              double weightX, double weightY);
    std::int64_t GetCtrlPointCount() const;
    /// The validity word of the control point, 0 when there is none; weights when asked for.
    std::uint32_t GetCtrlPoint(std::int64_t index, QString* name, double* x, double* y, double* z,
                               double* weightX = nullptr, double* weightY = nullptr) const;
    std::uint32_t GetCtrlWeight(const QString& name, double* weightX, double* weightY) const;

    // ---- Stored record (PARAM.DAT) -----------------------------------------------------------
    /// Reads the record that starts at `line` and leaves `line` behind it; 0 at the end of the file
    /// (`line` −1). The type is taken as read.
    int Load(KxFile& file, std::int64_t* line);
    /// Writes the record; 0 (with a message, nothing written) when a value does not fit its field, or
    /// when a line could not be written.
    int Save(KxFile& file, KxFeedback& feedback) const;
    /// The lines of the record appended to `lines`; 0 (with a message through the feedback, nothing
    /// appended) when a value does not fit its field, the type not its two columns or the title holds a line break.
    int FormatRecord(QStringList* lines, KxFeedback& feedback) const;

    /// Runs the dialog that loads a stored record of a type suiting `type` (99: any); 1 after OK.
    int LoadParams(const QPoint& position, unsigned type);
    /// Sets the type, then runs the dialog that stores the parameters; 1 after OK.
    int SaveParams(const QPoint& position, unsigned type);

    // ---- Residual interpolation ----------------------------------------------------------------
    /// Frees the attached collocation; with a count above 0 attaches a new one. 1, or 0 when it
    /// cannot be made.
    int SetCollocation(std::int64_t controlCount, std::int64_t valueColumns, int method);
    KxCollocation* GetCollocation() const { return m_collocation.get(); }

    // ---- Linear algebra ------------------------------------------------------------------
    /// Position of (i, j) in the packed upper triangle (row by row) of an n×n symmetric matrix.
    static std::int64_t IndexOfMatrix(std::int64_t i, std::int64_t j, std::int64_t n);
    /// Exchanges unknowns a and b (rows and columns) of a packed symmetric matrix.
    static void ExchangeRowCol(double* packed, std::int64_t n, std::int64_t a, std::int64_t b);
    /// Inverts a packed symmetric (semi-)definite matrix in place: the rank (the Moore–Penrose inverse
    /// when it is below n), 0 when no unknown is regular, −1 on a negative pivot or a stop by `progress`.
    static std::int64_t InvertMatrix(double* packed, std::int64_t n, const Progress& progress = {},
                                     double progressStart = 0.0, double progressSpan = 100.0);
    /// The same where a wizard runs the inversion: the progress (percent, from progressStart to
    /// progressStart + progressSpan) goes to the page's ShowProcess, whose 0 stops the work (−1), so
    /// that the page's process protocol keeps a long inversion cancellable. A null page shows nothing.
    static std::int64_t InvertMatrix(double* packed, std::int64_t n, KxStepPage* page, double progressStart,
                                     double progressSpan);
    /// Inverts a full symmetric n×n matrix (upper triangle read) in place; 0 when a pivot is smaller
    /// than the threshold.
    static int InvertMatrix(std::int64_t n, double* matrix, double threshold);
    /// Gauss elimination with row pivoting; the right-hand sides (column after column) become the
    /// solutions. 0 when solved, else the number of unknowns left when a pivot failed.
    static std::int64_t SolveGausz(double* matrix, double* rhs, std::int64_t rows, std::int64_t columns,
                                   std::int64_t rhsCount, double threshold);

private:
    void Determine() { m_type = DetermineType(); }
    double GetDeterminante() const { return GetDeterminante(m_params); }
    static void Trace(const QString& text);
    void DeleteCollocation();

    double m_params[kParamCount];
    unsigned m_type = 0;
    QString m_name;
    std::unique_ptr<KxPointArray> m_ctrlPoints;
    std::unique_ptr<KxObjectType> m_ctrlType;
    std::unique_ptr<KxCollocation> m_collocation;
};
