#pragma once
// KxDtm: the terrain model of a project - the least face the project database needs of it. The library that builds
// the part derives its facade from this class and installs its maker (KxProject::SetFacadeMaker).

#include "api/KxCoorFacade.h"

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
};
