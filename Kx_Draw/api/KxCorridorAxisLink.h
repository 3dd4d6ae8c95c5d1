#pragma once
// KxCorridorAxisLink: what the corridor selection needs of the project's alignments beyond their face (KxAxes):
// each alignment as a corridor path (its foot search and gradient), its station range, description, selection
// mark and the station format of the alignment model. The alignment library installs one; without it the
// corridor selection works along polylines only and offers no alignments.

#include <QString>
#include <cstdint>
#include <memory>

class KxAxes;
class KxCorridorPath;

class KxCorridorAxisLink
{
public:
    virtual ~KxCorridorAxisLink() = default;

    /// The alignment of the index as a corridor path; null when it has no horizontal elements.
    virtual std::unique_ptr<KxCorridorPath> MakePath(KxAxes& axes, std::int64_t index) = 0;
    /// The station range of the horizontal alignment (m); 0 when it has none.
    virtual int GetStationRange(KxAxes& axes, std::int64_t index, double* first, double* last) = 0;
    virtual QString GetDescription(KxAxes& axes, std::int64_t index) = 0;
    virtual int IsSelected(KxAxes& axes, std::int64_t index) = 0;
    /// The visibility state of the alignment (the first of its view parameters), shown as the row's picture.
    virtual int GetViewState(KxAxes& /*axes*/, std::int64_t /*index*/) { return 0; }
    /// A station (m) in the alignment model's station format with the decimals.
    virtual QString FormatStation(double station, int decimals);
    /// The station of such a text; negative when a minus sign precedes the decimal separator.
    virtual double ReadStation(const QString& text);

    /// The installed link (not owned), or null.
    static KxCorridorAxisLink* Get();
    /// Installs the link (null removes it); the previous one.
    static KxCorridorAxisLink* Install(KxCorridorAxisLink* link);
    /// The format of FormatStation without a link ("%.*f").
    static QString PlainStation(double station, int decimals);
    /// The station of a plain number text ("," taken as decimal point); 0 for a text that is no number.
    static double ReadPlainStation(const QString& text);
};
