#pragma once
// KxCirclesCutDialog: the task "Schnitt zweier Kreise" (template 22600). Each circle is defined in a circle
// definition sub-dialog ("Kreis &1...", "Kreis &2...", the second opening by itself once the first is defined) and
// may be widened or narrowed by a radial parallel distance (positive outwards); "Berechnen" intersects them
// (KxCutCircles), the points go into the result list of the base, where the user names them, gives height, object
// type and attributes and ticks those to store; "&Hinzufügen" stores them in one undo group and writes the report
// "Geo.IntersectCircles". Once a circle is defined the reduction setting and the reference system stay fixed for the
// task. Any edit of a parallel empties the results.
//
// UI thread only.

#include "linecons/KxCutCircles.h"
#include "linecons/KxLineDefReduction.h"
#include "linecons/ui/KxCutBaseDialog.h"

#include <QString>
#include <array>
#include <vector>

class KxCirclesCutDialog : public KxCutBaseDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22600,
        kCircle1 = 22601,
        kCircle2 = 22602,
    };

    KxCirclesCutDialog(kxw::Wnd* parent, KxCoorBase* base);
    ~KxCirclesCutDialog() override;

    /// The reductions used from now on (not owned; null: the project's reference system), for a test's recording.
    const KxCutCircles::Circle& GetCircleOf(int n) const { return m_circles.at(std::size_t(n - 1)); }
    /// The circle being defined (0 none).
    int Defining() const { return m_nDefining; }

    bool OnInitDialog() override;
    /// "Berechnen".
    void OnOK() override;
    int CatchPoint(std::int64_t index) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;
    /// Opens the definition of circle n (1 or 2); with one open only a warning beep.
    void OpenCircleDefinition(int n);
    /// "&Hinzufügen".
    void StorePoints() override;

    KXW_DECLARE_MAP();

protected:
    void WriteReport() override;

private:
    kxw::LRESULT OnEndTaskDialog(kxw::WPARAM, kxw::LPARAM);
    void OnParallelChanged() override;
    void OnCircle1() { OpenCircleDefinition(1); }
    void OnCircle2() { OpenCircleDefinition(2); }
    std::array<double, 2> Parallels() const;

    std::array<KxCutCircles::Circle, 2> m_circles;
    std::vector<KxCutCircles::Point> m_points;
    int m_nDefining = 0;
    bool m_bInitialised = false;
};
