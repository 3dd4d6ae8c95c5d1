#pragma once
// KxAxes: the alignments of a project - the least face the project database needs of it. The library that builds
// the part derives its facade from this class and installs its maker (KxProject::SetFacadeMaker).

#include "api/KxCoorFacade.h"
#include "api/KxLineAxis.h"
#include "api/KxPlanAxis.h"

#include <cstdint>
#include <memory>
#include <vector>

class KxAxis;
class KxCoorBase;
class KxProject;
class KxTransformation;
class KxFeedback;
class KxRect;
namespace kxw
{
class DC;
class Wnd;
}

class KxAxes : public KxCoorFacade
{
public:
    /// The project the alignments belong to, or null.
    virtual KxProject* GetCoorBase() const { return nullptr; }
    /// The first alignment of the name, or null (the profiles find their alignment through it).
    virtual KxAxis* GetAxis(const QString& /*name*/) const { return nullptr; }
    /// The alignment of the list index; null outside the list.
    virtual KxAxis* GetAxis(std::int64_t /*index*/) const { return nullptr; }
    /// The number of alignments.
    virtual std::int64_t GetCount() const { return 0; }
    /// Appends a copy of an alignment of another open project's collection (the pointer text's kind-3 item, used
    /// only once found there), shown, active, with undo; 1 when pasted.
    virtual int PasteAxis(KxAxes& /*source*/, const void* /*item*/, KxFeedback& /*feedback*/) { return 0; }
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
    // ---- Following a transformation of the project; changing one alignment ------------------------------------
    /// Whether the alignments follow the plane transformation (null: a change of the reference system): 1 they do,
    /// 0 they stay, -1 cancels. The least face has none and answers 0.
    virtual int AskTransformation(const KxTransformation* /*transformation*/, KxFeedback& /*feedback*/) { return 0; }
    /// Whether the heights of alignments and profiles are shifted with a change of the reference system of the
    /// height mode: 1 yes, 0 no, -1 cancels.
    virtual int AskLevelShift(int /*heightMode*/, KxFeedback& /*feedback*/) { return 0; }
    /// The plan position (m) of the alignment of the index at its smallest station, offset 0; 1 when given.
    virtual int GetStartPosition(std::int64_t /*index*/, double /*position*/[2]) const { return 0; }
    /// Replaces the alignment of the index by its image under the transformation (recorded in the project's undo
    /// when undo is set); 0 when it cannot be transformed.
    virtual int TransformAxis(std::int64_t /*index*/, const KxTransformation& /*transformation*/, int /*undo*/)
    {
        return 0;
    }
    /// Shifts the heights of the vertical elements of the alignment of the index by the amount (m); 1 when done.
    virtual int ShiftLevel(std::int64_t /*index*/, double /*shift*/, int /*undo*/) { return 0; }
    /// Deletes the alignment of the index, recorded in the project's undo when undo is set (mode: the alignment
    /// library's, passed through); 1 when deleted.
    virtual int DeleteAxis(std::int64_t /*index*/, int /*undo*/, int /*mode*/) { return 0; }
    /// Deletes the vertical elements of the alignment of the index (mode passed through); 1 when done.
    virtual int DeleteAxisGradient(std::int64_t /*index*/, int /*mode*/) { return 0; }
    /// The modal gradient editor on the alignment of the index (a new gradient when it has none); 1 when it ended
    /// with OK.
    virtual int EditGradient(std::int64_t /*index*/) { return 0; }
    /// Reverses the direction of the alignment of the index, recorded when undo is set; 1 when done.
    virtual int ReverseAxis(std::int64_t /*index*/, int /*undo*/) { return 0; }

    // ---- Loading and saving a file of a format (code 2000: the native alignment file) ------------------------
    /// Reads the alignments of the file in the format (2000 to 2019; options: the three load options of the
    /// alignment library or null) and appends them; 1 when every alignment of the file was read and added, else 0
    /// with nothing added. The project reads its own alignment file so.
    virtual int LoadFile(const QString& /*path*/, int /*format*/, const int* /*options*/, KxFeedback& /*feedback*/)
    {
        return 0;
    }
    /// Writes all (selectedOnly 0) or the selected alignments into the file in the format; 1 when all were written
    /// (also when there are none: the file is then not touched), 0 on refusal, cancel or a write failure. The
    /// project writes its own alignment file so.
    virtual int SaveFile(const QString& /*path*/, int /*format*/, int /*selectedOnly*/, KxFeedback& /*feedback*/)
    {
        return 0;
    }

    // ---- Loading and saving through the part's own dialogs --------------------------------------------------
    /// Loads the alignments interactively (the part asks for its file); 1 when loaded.
    virtual int Load(KxFeedback& /*feedback*/) { return 0; }
    /// Saves the alignments interactively; 1 when written.
    virtual int Save(KxFeedback& /*feedback*/) { return 0; }

    // ---- The alignments of the line constructions, and the alignment model's texts ------------------------
    /// A new alignment named `name` along the project polyline of the index (its straights and arcs, with
    /// withGradient a gradient through its vertices that have heights), owned by the caller and not added to the
    /// project; null when the polyline is not complete in the plane or too short.
    virtual std::unique_ptr<KxLineAxis> CreateLineAxis(std::int64_t /*line*/, int /*withGradient*/,
                                                       const QString& /*name*/) const
    {
        return nullptr;
    }
    /// The alignment of the index as a line axis, valid while the alignments stay unchanged; null outside the list.
    virtual std::unique_ptr<KxLineAxis> GetLineAxis(std::int64_t /*index*/) const { return nullptr; }
    /// A station text of the alignment model (12+345.678) with the decimals; strip drops trailing zeros.
    virtual QString FormatStation(double /*station*/, int /*decimals*/, int /*strip*/) const { return QString(); }
    /// A radius text of the alignment model (value a radius, or with isRadius 0 a curvature); prefix "R = ".
    virtual QString FormatRadius(double /*value*/, int /*decimals*/, int /*isRadius*/, int /*prefix*/) const
    {
        return QString();
    }
    /// A clothoid parameter text of the alignment model; prefix "A = ".
    virtual QString FormatClotho(double /*parameter*/, int /*decimals*/, int /*prefix*/) const { return QString(); }

    // ---- The alignments in plans --------------------------------------------------------------------------
    /// The alignment of the index as the plan generation draws it, valid while the alignments stay unchanged;
    /// null outside the list.
    virtual std::unique_ptr<KxPlanAxis> GetPlanAxis(std::int64_t /*index*/) { return nullptr; }
    /// The stations dialog of the user interface over the alignment of the index, starting from the stations; 1
    /// after OK with the edited stations in `stations`, else 0 with them unchanged (also without a dialog).
    virtual int EditStations(KxCoorBase* /*project*/, std::int64_t /*index*/, std::vector<double>& /*stations*/,
                             kxw::Wnd* /*parent*/)
    {
        return 0;
    }
    /// The short text of a station list: its first three stations and "..." for more.
    virtual QString FormatStationsInfo(const std::vector<double>& /*stations*/) const { return QString(); }
    /// Of the alignments ticked for a plan: counters[0] those whose line is drawn, counters[1] their parallels;
    /// the result their number of drawing descriptions.
    virtual std::int64_t GetDrawInfoCount(std::int64_t counters[2])
    {
        counters[0] = counters[1] = 0;
        return 0;
    }
    /// The station (m) of such a text; negative when a minus sign precedes the decimal separator.
    virtual double ReadStation(const QString& /*text*/) const { return 0.0; }
    /// The kind of a point-name mask: 1 with "*", 2 with "#", 3 a station mask, 0 otherwise.
    virtual int GetPointMaskType(const QString& /*mask*/) const { return 0; }
    /// The point name made from the mask: the name at the first "*", the number in the "#" run, the station (m;
    /// 1e100 none) in a station mask, else the mask, counted up with increment.
    virtual QString ConvertPointMask(const QString& /*mask*/, const QString& /*name*/, double /*station*/,
                                     long long /*number*/, int /*increment*/) const
    {
        return QString();
    }
};
