#pragma once
// KxDtm: the terrain model of a project - the least face the project database needs of it. The library that builds
// the part derives its facade from this class and installs its maker (KxProject::SetFacadeMaker).

#include "api/KxCoorFacade.h"

#include <QString>
#include <cstdint>

class KxFeedback;

class KxDtm : public KxCoorFacade
{
public:
    /// 1 when the model holds a valid triangulation.
    virtual int IsValid() const { return 0; }
    /// 1 when the model has an outer border, holes, breaklines.
    virtual int HasBorder() const { return 0; }
    virtual int HasHoles() const { return 0; }
    virtual int HasRidges() const { return 0; }
    /// 1 when the terrain-model line of the index is a border, a hole, a breakline.
    virtual int IsBorderLine(std::int64_t /*line*/) const { return 0; }
    virtual int IsHoleLine(std::int64_t /*line*/) const { return 0; }
    virtual int IsRidgeLine(std::int64_t /*line*/) const { return 0; }
    /// The number of project points the model is built of.
    virtual std::int64_t GetPointCount() const { return 0; }
    /// Loads the model from the file in the format of the code (the project's data file: 1000, the native
    /// file); the model is then changed. 1 on success; 0 when it failed (the model stays as it was).
    virtual int LoadFile(const QString& /*path*/, int /*format*/, KxFeedback& /*feedback*/) { return 0; }
    /// Joins the project point to the model, takes the model point out (both in one undo group when undo is
    /// set), or takes many project points out at once without undo after the user confirmed it; the project's
    /// edits of points call them. 1 when the model changed.
    virtual int ConnectPoint(std::int64_t /*index*/, int /*undo*/, bool /*report*/, KxFeedback& /*feedback*/)
    {
        return 0;
    }
    virtual int RemovePoint(std::int64_t /*index*/, int /*undo*/, KxFeedback& /*feedback*/) { return 0; }
    virtual int RemoveSelPoints(const std::int64_t* /*indices*/, std::int64_t /*count*/, KxFeedback& /*feedback*/)
    {
        return 0;
    }
    /// Saves the model in the native file (the project's data file); the model is then saved. 1 on success.
    virtual int SaveFile(const QString& /*path*/, KxFeedback& /*feedback*/) { return 0; }
    /// Marks the model changed (1) or as it is in its file (0).
    virtual void SetModified(int /*modified*/) {}
    /// The file the model's own save writes to (the project names its data file after a save).
    virtual void SetFileName(const QString& /*path*/) {}
    /// Takes the new order of the model's points after their coordinates changed: map[old model index] is the
    /// new model index (null: nothing moved, only what depends on positions is dropped).
    virtual void UpdateIndices(const std::int64_t* /*map*/) {}
};
