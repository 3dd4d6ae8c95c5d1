#pragma once
// KxAxisLink: what the drawing side needs of an alignment that it holds without the project it came from - the
// profile pool's copies of alignments whose project was closed, and the reference alignments of new cross-section
// plans. The alignment library installs it (Set); without one no copy can be made, and an alignment is read as
// having no name and no stations.
//
// UI thread only.

#include <QString>

#include <memory>
#include <vector>

class KxAxes;
class KxAxis;
class KxCoorBase;
class KxLineAxis;
namespace kxw
{
class Wnd;
}

class KxAxisLink
{
public:
    virtual ~KxAxisLink() = default;
    /// A copy of the alignment with its gradient, deleted with the last pointer; null when it cannot be made.
    virtual std::shared_ptr<KxAxis> CopyAxis(const KxAxis& axis) const = 0;
    /// The alignment read through the line-axis face (name, stations, element counts, gradient), valid while the
    /// alignment lives.
    virtual std::unique_ptr<KxLineAxis> GetLineAxis(const KxAxis& axis) const = 0;
    /// A station text of the alignment model ("1+000.000") with the decimals.
    virtual QString FormatStation(double station, int decimals) const = 0;
    /// Appends a copy of the alignment to the collection, recorded in its project's undo when undo is set; 1 when
    /// appended.
    virtual int AppendCopy(KxAxes& axes, const KxAxis& axis, int undo) const = 0;
    /// The station dialog over the alignment (project: the one it offers the points of), starting from the
    /// stations; 1 after OK with the edited stations, else 0 with them unchanged.
    virtual int EditStations(KxCoorBase* project, KxAxis& axis, std::vector<double>& stations,
                             kxw::Wnd* parent) const = 0;

    /// Installs the link (null: none); the previous one.
    static KxAxisLink* Set(KxAxisLink* link)
    {
        KxAxisLink* previous = s_link;
        s_link = link;
        return previous;
    }
    static KxAxisLink* Get() { return s_link; }

private:
    static inline KxAxisLink* s_link = nullptr;
};
