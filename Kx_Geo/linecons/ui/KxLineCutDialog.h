#pragma once
// KxLineCutDialog: "Schnitt von Linien und Geraden" (template 22570): intersects two lines of the plan. Each line is
// a project polyline or a straight (from A to E, or through A with a bearing), defined in the line definition
// sub-dialog, and may be replaced by its parallel at a typed or picked distance (reduced into the plane of the
// coordinates with "Korrektion/Reduktion"). Open lines count as extended beyond both ends. The intersection points
// fill the base's result list; their heights can be interpolated along line 1, line 2 or as the mean of both;
// "&Hinzufügen" stores the ticked points, "&Ergebnis..." lists the computation ("Geo.IntersectLines"). The preview
// draws both lines with their numbers, a straight's reference dotted under its parallel, and the extensions of the
// lines beyond their ends to the points found there.
//
// UI thread only.

#include "linecons/KxCutLines.h"
#include "linecons/KxLineDefReduction.h"
#include "linecons/ui/KxCutBaseDialog.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxDatum;

class KxLineCutDialog : public KxCutBaseDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22570,
        kLine1 = 22571,
        kLine2 = 22573,
        kInterpolate = 22580,
        kHeightSource = 22581,
    };

    KxLineCutDialog(kxw::Wnd* parent, KxCoorBase* base);
    ~KxLineCutDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// "Berechnen": intersects the two working lines.
    void OnOK() override;
    int CatchLine(std::int64_t index) override;
    int CatchPoint(std::int64_t index) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// The reduction of the distances (the dialog's own through the project's reference system unless replaced;
    /// not owned when replaced).

    /// Line n (1, 2) as defined, and as shifted by its parallel distance; null when none.
    const KxLineDefLine* SourceLine(int n) const { return m_source[n - 1].get(); }
    const KxLineDefLine* WorkingLine(int n) const { return m_working[n - 1].get(); }
    std::int64_t LineIndex(int n) const { return m_lineIndex[n - 1]; }
    /// The station of the result on working line n.
    double Station(int n, std::size_t result) const { return m_stations[n - 1].at(result); }
    /// 1 line 1, 2 line 2, 3 the mean height, 0 none, -1 before the first update.
    int HeightSource() const { return m_nHeightSource; }
    /// The line whose definition sub-dialog is open (0 none).
    int LineBeingDefined() const { return m_nDefining; }
    /// Opens the definition of line n; a definition already open is refused with a beep.
    void OpenLineDefinition(int n);
    /// "&Hinzufügen": stores the ticked points.
    void StorePoints() override;
    /// "&Ergebnis...": the report into the temporary list, then the list file is shown.
    void OnResults();

    KXW_DECLARE_MAP();

protected:
    void WriteReport() override;
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam) override;

private:
    kxw::LRESULT OnEndTaskDialog(kxw::WPARAM, kxw::LPARAM);
    void OnLine1() { OpenLineDefinition(1); }
    void OnLine2() { OpenLineDefinition(2); }
    void OnParallelChanged() override;
    void OnInterpolate();
    void OnHeightSource();
    void BuildWorkingLine(int n);
    void UpdateHeightOptions();
    void FillHeights();
    void ListResults();
    unsigned ParallelId(int n) const { return n == 1 ? kParallel1 : kParallel2; }

    std::unique_ptr<KxLineDefLine> m_source[2];
    std::unique_ptr<KxLineDefLine> m_working[2];
    std::int64_t m_lineIndex[2] = {-1, -1};
    std::int64_t m_endPoint[2] = {-1, -1};
    std::vector<double> m_stations[2];
    int m_nDefining = 0;
    int m_nHeightSource = -1;
    double m_length[2] = {0.0, 0.0};
    int m_bInterpolate = 0;
    /// The edit handlers wait for the end of OnInitDialog (and pause while a definition is written back).
    bool m_bReady = false;
};
