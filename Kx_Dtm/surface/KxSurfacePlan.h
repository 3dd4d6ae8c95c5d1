#pragma once
// KxSurfacePlan: a pavement book (KxSurface) as the plan generation draws it. It answers through the book at every
// call, so edits of the book show at once; its lanes (KxLanePlan) look their lane up by number each time and so
// never keep a lane the book has replaced. Widths are unsigned, offsets signed (negative left), crossfalls in
// percent at the lane points as stored, heights above the alignment. UI thread only.

#include "api/KxPlanSurface.h"

#include <map>
#include <memory>

class KxLane;
class KxSurface;

class KxLanePlan : public KxPlanLane
{
public:
    KxLanePlan(const KxSurface& book, int number);

    int GetType() const override;
    QString GetTypeUnit() const override;
    int GetPointCount() const override;
    double GetPointStation(int point) const override;
    double GetPointWidth(int point) const override;
    /// The width rounding of point i in the span (i, i + 1): from point i over its tangent length.
    Transition GetStart(int point) const override;
    /// The width rounding of point i + 1 in the span (i, i + 1): its tangent length up to the point.
    Transition GetEnd(int point) const override;
    double GetWidth(double station) const override;
    double GetOffset(double station, int exact) const override;
    /// The height of the outer edge above the alignment: the book's rise over every lane up to this one.
    double GetRise(double station) const override;
    double GetCrossfall(double station) const override;

private:
    const KxLane& Lane() const;

    const KxSurface& m_book;
    int m_number;
};

class KxSurfacePlan : public KxPlanSurface
{
public:
    explicit KxSurfacePlan(KxSurface& book);
    ~KxSurfacePlan() override;

    QString GetAxisName() const override;
    int IsSelected() const override;
    void Select(int mark) override;
    QString GetDrawInfo(const double* defaults) override;
    void SetMainDrawInfo(const QString& text) override;
    int GetLlaneCount() const override;
    int GetRlaneCount() const override;
    const KxPlanLane* GetLane(int number) const override;
    double GetRise(double station, double offset) const override;

private:
    KxSurface& m_book;
    mutable std::map<int, std::unique_ptr<KxLanePlan>> m_lanes;
};
