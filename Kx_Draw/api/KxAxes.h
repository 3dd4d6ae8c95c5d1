#pragma once
// KxAxes: the alignments of a project - the least face the project database needs of it. The library that builds
// the part derives its facade from this class and installs its maker (KxCoorBase::SetFacadeMaker).

#include "api/KxCoorFacade.h"

#include <cstdint>

class KxRect;
namespace kxw
{
class DC;
}

class KxAxes : public KxCoorFacade
{
public:
    /// The number of alignments.
    virtual std::int64_t GetCount() const { return 0; }
    /// The name of the alignment of the index (0 to GetCount - 1); empty for another index.
    virtual QString GetName(std::int64_t /*index*/) const { return QString(); }
    /// 1 when some alignment has a gradient; with an index, when that alignment has one.
    virtual int HasGradient(std::int64_t /*index*/ = -1) const { return 0; }

    // Drawing

    /// Draws the alignments meeting the rectangle (m) into the context with the mapping: pixels per metre and the
    /// plan x of pixel column 0, pixels per metre and the plan y of pixel row 0, in the colour (0x00BBGGRR), with
    /// the size factor of the alignments and the active alignment (-1 none); mode, factor, option, labels and the
    /// label height are drawing options of the alignment library, passed through. 1 when drawn; the least face
    /// draws nothing.
    virtual int Draw(kxw::DC* /*dc*/, double /*pixelX*/, double /*x0*/, double /*pixelY*/, double /*y0*/,
                     std::uint32_t /*colour*/, int /*mode*/, const KxRect* /*rect*/, double /*size*/,
                     std::int64_t /*active*/, double /*factor*/, int /*option*/, int /*labels*/, double /*labelHeight*/)
    {
        return 0;
    }
};
