#pragma once
// KxLineOffsetDialog: "Lote Punkte auf Linie" (template 23120), the modeless task that drops the project's points
// onto a measurement line (KxRefLineDialog as its child) or onto a project polyline made into an alignment
// (KxAxes::CreateLineAxis) and lists, for every point within the corridor, its station, lateral distance, foot and
// heights (KxLineOffset), optionally writing them into point attributes; "&Fußpunkte..." stores the feet
// (KxAddNadirDialog). The whole task is one undo group, opened at its start and closed when it ends. Settings:
// SORT, LEFT, RIGHT, WRITEATT, ATTRIBS of "LineOffset".
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "linecons/KxRefLine.h"
#include "objects/KxObjectType.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class KxLineAxis;
class KxRefLineDialog;

class KxLineOffsetDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 23120,
        kAllPoints = 23121,
        kSelectedPoints = 23122,
        kWriteAttributes = 23123,
        kAttributes = 23124,
        kPolyline = 23125,
        kRefLineKind = 23126,
        kPolylines = 23127,
        kFeet = 23128,
        kSort = 23129,
        kLeft = 23130,
        kRight = 23131,
        kReduce = 23132,
        kDatum = 23133,
        kRefLine = 23110,
        kLineLabel = 23111,
        kPreview = 23119,
        kResult = 23120,
        kTimer = 23120,
    };
    /// "%s - %s, Maßstab = %.6f": the label of a defined measurement line.
    static constexpr unsigned kLineLabelText = 23112;
    /// Above this many points concerned the preview is off.
    static constexpr std::int64_t kPreviewLimit = 1000;

    KxLineOffsetDialog(kxw::Wnd* view, KxCoorBase* base);
    ~KxLineOffsetDialog() override;

    // ---- State, for the owners and tests ----------------------------------------------------------------

    /// 0 polyline, 1 measurement line.
    int GetKind() const { return m_nKind; }
    bool IsComputed() const { return m_bComputed; }
    bool IsLineDefined() const { return m_line.has_value(); }
    KxRefLineDialog* GetRefLineDialog() const { return m_pRefLine.get(); }
    const KxLineAxis* GetAxis() const { return m_pAxis.get(); }
    /// The dropped points of the last computation, in list order.
    const std::vector<std::int64_t>& GetDropped() const { return m_dropped; }
    /// Takes a measurement line as the child dialog would hand it back.
    void SetLine(const KxRefLine::Values& values, const KxRefLine& line);
    /// The start and end records for the foot points (F1 and F2 with the tie heights; without a measurement line
    /// or when a tie point has no height: no heights).
    void GetFootRecords(double start[3], double end[3]) const;
    /// Opens the measurement-line dialog (nothing while it is open).
    void OpenRefLine();
    /// "&Fußpunkte...": the foot points dialog, modal.
    void StoreFeet();

    // ---- Overrides --------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    /// "&Berechnen".
    void OnOK() override;
    /// "Schließen": closes the task's undo group and saves the settings.
    void OnCancel() override;
    int CatchLine(std::int64_t index) override;
    int CatchPoint(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;
    unsigned Wanted() override;

    KXW_DECLARE_MAP();

private:
    void Enable(unsigned id, bool on);
    void Show(unsigned id, bool on);
    void FillPolylines();
    bool SelectPolyline(std::int64_t line);
    std::int64_t SelectedPolyline() const;
    void BuildAxis();
    void SetKindControls();
    void ResetResults();
    void ResultsStale();
    void RefreshLabel();
    void RefreshReduction();
    std::int64_t PointsConcerned() const;
    std::int64_t SelectedCount() const;
    bool ReadLimits(double* left, double* right) const;
    int ComputeRefLine();
    int ComputeAxis();
    void DrawPreviewFeet(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, double left, double right,
                         double from, double to) const;

    void OnKindClicked();
    void OnPointChoice();
    void OnStale();
    void OnPolylineChanged();
    void OnSortChanged();
    void OnWriteAttributes();
    void OnAttributes();
    void OnDatum();
    void OnResult();
    void OnPreview();
    void OnTimer(unsigned id);
    kxw::LRESULT OnRefLineEnded(kxw::WPARAM, kxw::LPARAM);

    int m_nKind = 0;
    int m_nSort = 0;
    QString m_left = QStringLiteral("-60.0");
    QString m_right = QStringLiteral("+60.0");
    int m_nWriteAtt = 0;
    QString m_attribs;
    std::vector<tag_ATTRIB> m_attributes;
    KxRefLine::Values m_values;
    std::optional<KxRefLine> m_line;
    std::unique_ptr<KxRefLineDialog> m_pRefLine;
    std::unique_ptr<KxRefLineDialog> m_pRetiredRefLine;
    std::unique_ptr<KxLineAxis> m_pAxis;
    QString m_axisName;
    std::vector<std::int64_t> m_dropped;
    bool m_bComputed = false;
    bool m_bPreview = false;
    bool m_bGroupOpen = false;
    bool m_bReady = false;
    std::int64_t m_nLastSelected = 0;
};
