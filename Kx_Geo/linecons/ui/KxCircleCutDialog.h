#pragma once
// KxCircleCutDialog: the task "Schnitt von Linien und Kreisen" (template 22580): a line (a project polyline or a
// straight, defined in the line definition sub-dialog, optionally replaced by its parallel) intersected with a circle
// (defined in the circle definition sub-dialog, optionally widened by a radial parallel distance, positive outwards).
// The line counts as extended beyond both of its ends; each definition opens the other while that is still missing.
// The points go into the result list of the base and are stored in one undo group with the report
// "Geo.IntersectCircle". The project's active polyline is the line to start with.
//
// UI thread only.

#include "linecons/KxCutCircle.h"
#include "linecons/KxLineDefLine.h"
#include "linecons/KxLineDefReduction.h"
#include "linecons/ui/KxCutBaseDialog.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class KxCircleCutDialog : public KxCutBaseDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22580,
        kLine = 22591,
        kCircle = 22581,
    };

    KxCircleCutDialog(kxw::Wnd* parent, KxCoorBase* base);
    ~KxCircleCutDialog() override;

    /// The reductions used from now on (not owned; null: the project's reference system), for a test's recording.
    const KxCutCircle::Circle& GetCircle() const { return m_circle; }
    const KxLineDefLine* GetWorkingLine() const { return m_working ? &*m_working : nullptr; }
    /// The figure being defined (1 the line, 2 the circle, 0 none).
    int Defining() const { return m_nDefining; }

    bool OnInitDialog() override;
    /// "Berechnen".
    void OnOK() override;
    int CatchPoint(std::int64_t index) override;
    int CatchLine(std::int64_t index) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;
    void OpenLineDefinition();
    void OpenCircleDefinition();
    /// "&Hinzufügen".
    void StorePoints() override;

    KXW_DECLARE_MAP();

protected:
    void WriteReport() override;

private:
    kxw::LRESULT OnEndTaskDialog(kxw::WPARAM, kxw::LPARAM);
    /// The sub-dialog's line or circle taken; true when it gave one.
    bool TakeLine();
    bool TakeCircle();
    void OnParallelChanged() override;
    void BuildWorkingLine();
    double TypedParallel(unsigned id) const;

    std::unique_ptr<KxLineDefLine> m_source;
    std::optional<KxLineDefLine> m_working;
    std::int64_t m_lineIndex = -1;
    std::int64_t m_endPoint = -1;
    KxCutCircle::Circle m_circle;
    std::vector<KxCutCircle::Cut> m_cuts;
    int m_nDefining = 0;
    bool m_bInitialised = false;
};
