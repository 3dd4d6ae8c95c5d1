#pragma once
// KxObjects3D: the 3D objects of a project - the least face the project database needs of it. The library that builds
// the part derives its facade from this class and installs its maker (KxProject::SetFacadeMaker).

#include "api/KxCoorFacade.h"

#include <cstdint>

class KxTransformation;
class KxFeedback;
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
    // ---- Following a transformation of the project -------------------------------------------------------
    /// Whether the 3D objects follow the plane transformation (null: a change of the reference system): -1
    /// cancels, 0 they stay, 1 or 2 the mode they are transformed in. The least face has none and answers 0.
    virtual int AskTransformation(const KxTransformation* /*transformation*/, KxFeedback& /*feedback*/) { return 0; }
    /// Whether the heights of the 3D objects are shifted with a change of the reference system of the height mode:
    /// 1 yes, 0 no, -1 cancels.
    virtual int AskLevelShift(int /*heightMode*/, KxFeedback& /*feedback*/) { return 0; }
    /// The grip point (m) of the 3D object of the index; 1 when given.
    virtual int GetGripPoint(std::int64_t /*index*/, double /*point*/[3]) const { return 0; }
    /// Transforms the 3D object of the index (-1: every object) in the mode, its heights shifted by the amount (m),
    /// recorded in the project's undo when undo is set; 0 when it cannot be transformed.
    virtual int Transform(std::int64_t /*index*/, const KxTransformation& /*transformation*/, int /*mode*/,
                          double /*heightShift*/, int /*undo*/)
    {
        return 0;
    }

    // ---- Loading and saving through the part's own dialogs --------------------------------------------------
    /// Loads the 3D objects interactively (the part asks for its file); 1 when loaded.
    virtual int Load(KxFeedback& /*feedback*/) { return 0; }
    /// Saves the 3D objects interactively; 1 when written.
    virtual int Save(KxFeedback& /*feedback*/) { return 0; }
};
