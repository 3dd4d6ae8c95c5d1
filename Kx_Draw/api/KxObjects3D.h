#pragma once
// KxObjects3D: the 3D objects of a project - the least face the project database needs of it. The library that builds
// the part derives its facade from this class and installs its maker (KxProject::SetFacadeMaker).

#include "api/KxCoorFacade.h"

#include <cstdint>

class KxRect;
namespace kxw
{
class DC;
}

class KxObjects3D : public KxCoorFacade
{
public:
    /// The number of 3D objects.
    virtual std::int64_t GetCount() const { return 0; }
    /// The number of 3D objects of the type (1 spatial line, 2 plane, 3 circle, 4 cylinder, 5 sphere).
    virtual std::int64_t GetTypeCount(int /*type*/) const { return 0; }
    /// The type of the object of the index; 0 for none.
    virtual int GetType(std::int64_t /*index*/) const { return 0; }

    // Drawing

    /// Draws the 3D objects meeting the rectangle (m) into the context with the mapping: pixels per metre and the
    /// plan x of pixel column 0, pixels per metre and the plan y of pixel row 0, in the colour (0x00BBGGRR), with
    /// the size factor of the objects and the active object (-1 none); option is a drawing option of the
    /// 3D-object library, passed through. 1 when drawn; the least face draws nothing.
    virtual int Draw(kxw::DC* /*dc*/, double /*pixelX*/, double /*x0*/, double /*pixelY*/, double /*y0*/,
                     std::uint32_t /*colour*/, const KxRect* /*rect*/, double /*size*/, std::int64_t /*active*/,
                     int /*option*/)
    {
        return 0;
    }
};
