#pragma once
// KxLoadDb: the copy of points of a second open project into the active one - its active point, its selected points
// or all of them - and, for all points, the fit onto the active project over the points both share under one name
// (control points): a plane Helmert transformation in position and a height shift, computed automatically or
// worked out by the user in the control-point review (KxCtrlTransform). The copy is one undo group of the active
// project; a point the project refuses takes back what was copied before it, so that all or nothing arrives.
//
// Messages go through the feedback handed in (module "LoadDlg"). UI thread only (it reads both projects as they
// stand).

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
class KxIntArray;
class KxPointArray;
class KxProject;
class KxTransformation;

class KxLoadDb
{
public:
    /// Which points of the source are taken.
    enum Selection : int
    {
        kActivePoint = 0,
        kSelectedPoints = 1,
        kAllPoints = 2,
    };
    /// The messages of the control-point check.
    static constexpr unsigned kNoControlPoint = 23453;
    static constexpr unsigned kTooFewControlPoints = 23454;
    /// The picture of the messages.
    static constexpr unsigned kPicture = 1105;

    /// The copy into `active`; questions and messages go to the feedback (help id of the messages).
    KxLoadDb(KxProject& active, KxFeedback& feedback, unsigned helpId = 0);

    /// The projects of `open` that can give points: not `active`, with at least one point, in their order.
    static std::vector<KxProject*> Sources(const KxProject* active, const std::vector<KxProject*>& open);
    /// The active point of the project, -1 when it has none.
    static std::int64_t ActivePoint(const KxProject& project);
    /// The number of selected points of the project.
    static std::int64_t SelectedCount(const KxProject& project);
    /// The source points of the selection, in index order (the active point alone, the selected ones, all).
    static std::vector<std::int64_t> ChosenPoints(const KxProject& source, int selection);

    /// Whether the control points of the source and the active project carry the fit in position (2 pairs with
    /// positions in both) or in height (1 pair with heights in both). Both projects must have unique point names
    /// (asked with their edit locks released and restored afterwards). Tells message 23453 without any pair,
    /// 23454 with too few; 0 then, and when a project refused.
    int CheckControlPoints(KxProject& source, bool position);
    /// Fits the position part (plane Helmert, control points beyond 0.1 m eliminated while two remain) or the
    /// height part (shift, one kept) of `transformation` onto the control points; with review, the user works the
    /// fit out in the control-point dialog first. 1 when the part was set; 0 leaves it as it was (also when the
    /// review was cancelled: then *cancelled is true).
    int FitTransformation(KxProject& source, bool position, bool review, KxTransformation& transformation,
                          bool* cancelled = nullptr);

    /// Copies the chosen points of the source into the active project in one undo group, with their object type
    /// and attributes, without the terrain-model and network marks. With a transformation that has an effect,
    /// positions and heights are transformed and the control points are not copied (the active project has them).
    /// A refused point, or a user who cancels the question about an existing name, undoes the group. 1 when points
    /// were copied; 0 when none was (nothing changed).
    int Load(KxProject& source, int selection, const KxTransformation* transformation);

    /// The number of points the last Load copied.
    std::int64_t LoadedCount() const { return m_loaded; }

private:
    /// Whether the project names its points uniquely, asked with its edit lock released; the lock as it was.
    int NeedUniqueNames(KxProject& project);
    /// The pairs of equally named points (source index, active index) over position or height; their count.
    std::int64_t FindPairs(KxProject& source, KxIntArray& sourceIndices, KxIntArray& activeIndices);
    /// A store of the source points that share their name with a point of the active project.
    std::unique_ptr<KxPointArray> SharedPoints(KxProject& source);
    /// The source indices of the control points shared with the active project, as marks over the source.
    std::vector<bool> ControlPointMarks(KxProject& source);
    /// Copies the points into the open undo group; 0 when the project refused one.
    int CopyPoints(KxProject& source, const std::vector<std::int64_t>& points, const KxTransformation* transformation);
    void Tell(unsigned textId);

    KxProject& m_active;
    KxFeedback& m_feedback;
    unsigned m_helpId = 0;
    std::int64_t m_loaded = 0;
};
