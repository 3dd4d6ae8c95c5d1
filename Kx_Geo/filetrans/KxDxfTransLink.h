#pragma once
// KxDxfTransLink: the DXF pass-through transformer of the DXF file transformation. It carries the coordinates,
// directions, vectors and heights of the objects it is handed from one system into another, by a datum
// transformation between two reference systems (SetDatums) or by a parameter transformation
// (SetTransformation); everything else in the file passes through unchanged.
//
// Calling order: construct, SetDatums or SetTransformation, SetHeights, SetScaleCheck for the first file of a
// run, SetBatchMode in batch runs, then Execute of the base. Positions are written with 10 decimals, angles
// and vectors with 8. Messages go through the feedback (boxes) or, in batch mode, to the reports.

#include "dxf/KxDXFtransLink.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxDatum;
class KxFeedback;
class KxReports;
class KxTransformation;

class KxDxfTransLink : public KxDXFtransLink
{
public:
    /// feedback: questions (23511), boxes (23513) and the progress; reports: batch messages and 23514.
    KxDxfTransLink(KxFeedback& feedback, KxReports* reports);

    /// The datum path; the relation is KxDatum::Compare of source with target.
    void SetDatums(const KxDatum* source, const KxDatum* target);
    void SetTransformation(const KxTransformation* transformation) { m_pTransformation = transformation; }
    /// mode 0 keep heights, 1 transform, 2 shift by `shift` (m); heights in `except` (within 1e-8) never change.
    void SetHeights(int mode, double shift, const std::vector<double>& except);
    /// The local scale is checked at the first point pair of the file (question 23511 beyond 0.999..1.001).
    void SetScaleCheck(bool due) { m_bScaleCheckDue = due; }
    bool IsScaleCheckDue() const { return m_bScaleCheckDue; }

    int TransformEntity(QList<unsigned>* codes, QStringList* values) override;
    void SetBlockName(const QString& name) override { m_blockName = name; }

    std::int64_t GetPointCount() const { return m_points; }
    std::int64_t GetHeightCount() const { return m_heights; }
    std::int64_t GetExtrusionCount() const { return m_extrusions; }

    /// One position (x, y, z in, out; z counts only with `hasZ`); false when it cannot be transformed (the
    /// values are then kept).
    bool TransPoint(double* x, double* y, double* z, bool hasZ) const;
    /// The change of the direction of grid north at the position, degrees in -180..180.
    double CalcRotation(double x, double y) const;
    /// The local scale along x and y at the position; false when the position cannot be transformed.
    bool CalcScale(double x, double y, double* sx, double* sy) const;

private:
    struct Entity;
    bool CheckScale(double x, double y);
    void ReportCannotTransform(double x, double y) const;
    int TransformArc(Entity& e);
    int TransformViewport(Entity& e);
    int WalkPoints(Entity& e);
    bool TransformPair(Entity& e, qsizetype i, unsigned m, bool* handled);
    void TurnAngles(Entity& e);
    void TurnVectors(Entity& e);
    bool IsExceptHeight(double z) const;
    double Rotation() const { return CalcRotation(m_last[0], m_last[1]); }

    KxFeedback& m_feedback;
    KxReports* m_pReports;
    const KxDatum* m_pSource = nullptr;
    const KxDatum* m_pTarget = nullptr;
    int m_relation = 0;
    const KxTransformation* m_pTransformation = nullptr;
    QString m_blockName;
    double m_limitX = 100.0, m_limitY = 100.0;
    int m_heightMode = 0;
    double m_heightShift = 0.0;
    std::vector<double> m_except;
    double m_last[3] = {0.0, 0.0, 0.0};
    bool m_bScaleCheckDue = false;
    std::int64_t m_points = 0, m_heights = 0, m_extrusions = 0;
    double m_polylineExtrusion[3] = {1e100, 0.0, 0.0};
};
