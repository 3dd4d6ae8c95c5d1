#pragma once
// KxObjects3D: the 3D objects of a project - the least face the project database needs of it. The library that builds
// the part derives its facade from this class and installs its maker (KxProject::SetFacadeMaker).

#include "api/KxCoorFacade.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class KxDrawBase;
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
    /// The name of the object of the index; empty for none.
    virtual QString GetName(std::int64_t /*index*/) const { return QString(); }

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
    // ---- Plans ------------------------------------------------------------------------------------------
    /// The kinds of 3D objects in plans, in the order of the draw selection.
    enum Kind
    {
        kLines = 1,
        kPlanes = 2,
        kCircles = 3,
        kCylinders = 4,
        kSpheres = 5
    };
    /// Where labels may go on a plan sheet (its density map): reference point (plan), height, characters, angle
    /// (degrees), alignment; 1 when the place was free and is now taken. Null: every label is placed.
    using LabelPlaces =
        std::function<int(double x, double y, double height, int characters, double angle, int alignment)>;
    /// What the plan hands to the drawing of one kind: the sheet, its plan rectangle (cm), the progress range
    /// (percent), who takes progress and abort, the label places and the layer (null: each object's own).
    struct PlanDraw
    {
        KxDrawBase& sheet;
        const KxRect& planRect;
        double progressStart;
        double progressShare;
        KxFeedback& feedback;
        LabelPlaces places;
        const QString* layer;
    };
    /// The name of the kind ("Raumgeraden", "Ebenen", "3D-Kreise", "Zylinder", "Kugeln").
    static QString GetTypeText(int kind)
    {
        static const char* const kNames[5] = {"Raumgeraden", "Ebenen", "3D-Kreise", "Zylinder", "Kugeln"};
        return kind >= kLines && kind <= kSpheres ? QString::fromLatin1(kNames[kind - 1]) : QString();
    }
    /// Which kinds go into plans, one flag per kind in the order lines, planes, circles, cylinders, spheres.
    virtual std::array<int, 5> GetDrawSelection() const { return m_drawSelection; }
    virtual void SetDrawSelection(const std::array<int, 5>& selection) { m_drawSelection = selection; }
    /// Draw the objects of one kind into a plan sheet; 1 to go on, 0 when refused or stopped. The least face
    /// draws nothing.
    virtual int DrawLines(const PlanDraw& /*plan*/) { return 1; }
    virtual int DrawPlanes(const PlanDraw& /*plan*/) { return 1; }
    virtual int DrawCircles(const PlanDraw& /*plan*/) { return 1; }
    virtual int DrawCylinders(const PlanDraw& /*plan*/) { return 1; }
    virtual int DrawSpheres(const PlanDraw& /*plan*/) { return 1; }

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

    // ---- The project's 3D objects file ----------------------------------------------------------------------
    /// Adds the objects of the 3D objects file (".O") to those held; 1 when at least one was read, 0 when the file
    /// cannot be opened or holds none, -1 when the least face cannot read it.
    virtual int LoadFile(const QString& /*path*/, KxFeedback& /*feedback*/) { return -1; }
    /// Writes the objects into the file, replacing it (open mode 4) or appending to it (5); 1 when written (also
    /// when there is nothing to write: no file is made then), 0 when it failed, -1 for the least face.
    virtual int SaveFile(const QString& /*path*/, int /*openMode*/, KxFeedback& /*feedback*/) { return -1; }
    /// Asks whether changed objects are saved before the project closes; 0 when the user cancelled.
    virtual int SaveModified(KxFeedback& /*feedback*/) { return 1; }
    /// Marks the 3D objects changed (1) or saved (0).
    virtual void SetModified(int /*modified*/) {}

    // ---- Loading and saving through the part's own dialogs --------------------------------------------------
    /// Loads the 3D objects interactively (the part asks for its file); 1 when loaded.
    virtual int Load(KxFeedback& /*feedback*/) { return 0; }
    /// Saves the 3D objects interactively; 1 when written.
    virtual int Save(KxFeedback& /*feedback*/) { return 0; }

private:
    std::array<int, 5> m_drawSelection{1, 1, 1, 1, 1};
};
