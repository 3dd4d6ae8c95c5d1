#pragma once
// KxAxisTransform: "Achstransformation" without its window. The parameters typed in (translations east, north and
// height, rotation in gon, plan scale, height scale) become a similarity transformation in plan with its own
// height shift and scale (type 3, eight parameters tx, ty, tz, s·cos r, s·sin r, −s·sin r, s·cos r, height scale);
// a plan determinant or a height scale of at most 1e-7 in magnitude is refused with message 16832. Apply replaces
// every chosen alignment by its transformed copy (stations and curvatures stretched only with the apply-scale
// switch) in one undo group and, when asked, lists the transformation through the template "Axis.Transform".
// Loaded parameters come back as the field texts: translations with 4 decimals, rotation and scales with 13.
//
// Messages go through the feedback handed in (module tag "AxisDlg", help id 16830). UI thread only.

#include "transform/KxTransformation.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxAxesFacade;
class KxAxis;
class KxFeedback;
class KxProject;
class KxReports;

class KxAxisTransform
{
public:
    static constexpr unsigned kHelpId = 16830;
    static constexpr unsigned kFactorZeroText = 16832;
    /// The type of transformation the task reads and writes (plan similarity with height shift and scale).
    static constexpr unsigned kType = 3;
    static const QString& Module();

    /// The values of the fields.
    struct Fields
    {
        double east = 0.0;
        double north = 0.0;
        double height = 0.0;
        double rotation = 0.0; ///< gon
        double scale = 1.0;
        double heightScale = 1.0;
    };
    /// The field texts after loading a parameter file.
    struct Texts
    {
        QString east, north, height, rotation, scale, heightScale;
    };

    explicit KxAxisTransform(KxFeedback& feedback);
    ~KxAxisTransform();
    KxAxisTransform(const KxAxisTransform&) = delete;
    KxAxisTransform& operator=(const KxAxisTransform&) = delete;

    /// Takes the fields as the transformation in effect; false (nothing changed) when refused, with message 16832
    /// when `tell` (the preview refuses silently).
    bool Read(const Fields& fields, bool tell = true);
    const KxTransformation& Transformation() const { return m_transformation; }
    KxTransformation& Transformation() { return m_transformation; }

    /// The texts the fields show for a loaded transformation.
    static Texts TextsOf(const KxTransformation& transformation);
    /// "Maßstab bei Achse anwenden" can be ticked only while the plan scale differs from 1.
    static bool ScaleSwitchEnabled(double scale);
    /// The switch is cleared while both scales are 1.
    static bool ScaleSwitchCleared(double scale, double heightScale);

    /// The indices to transform: the ticked ones; with none ticked the selected one (-1: none) when there are two
    /// or more alignments, the only one when there is one. Empty: nothing to do (the dialog beeps).
    static std::vector<std::int64_t> Chosen(const std::vector<std::int64_t>& ticked, std::int64_t selected,
                                            std::int64_t count);

    /// The transformed copy of the alignment; null when it cannot be made.
    std::unique_ptr<KxAxis> Transformed(const KxAxis& axis, bool applyScale) const;
    /// Replaces the alignments of the indices by their transformed copies in one undo group, in order; stops at the
    /// first copy that cannot be made (those replaced before stay). With reports the list "Axis.Transform" is written
    /// (a missing template writes none). The number replaced.
    std::int64_t Apply(KxProject& project, KxAxesFacade& axes, const std::vector<std::int64_t>& indices,
                       bool applyScale, KxReports* reports) const;

private:
    bool StartReport(KxReports& reports) const;

    KxFeedback& m_feedback;
    KxTransformation m_transformation;
};
