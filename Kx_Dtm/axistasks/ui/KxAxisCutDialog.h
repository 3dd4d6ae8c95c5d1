#pragma once
// KxAxisCutDialog (template 16730), "Achse schneiden" / "Linie schneiden": the modeless task that intersects one
// reference line (the alignment or the polyline it was started with) with the partners ticked in the partner list
// (every other alignment and every polyline with a position at every vertex; a click in the view selects a
// partner, with Ctrl also toggles its tick). Either side may be taken at a parallel ("&Parallele (m)") and
// lengthened ("&Verlängern"). "Berechnen" lists the crossings with names counted on from the last one (section
// "IncrementNames", key CUTNAME, "SP 0": SP 1, SP 2, ...), stations on both sides and, with "Höhe &interpolieren",
// the height of the chosen source; names, object types and heights may be edited and rows unticked.
// "&Ergebnis..." writes and shows the list ("Axis.IntersectAxis" / "Axis.IntersectLine"), "&Hinzufügen" adds the
// ticked points in one undo step and keeps the list. With "&Reduktion/ Korrektion" distances and stations are
// entered and shown reduced into the observation horizon. The computation is KxAxisIntersect.
// Settings: section "AxisCutDialog" (scope 1: WIDTH, HEIGHT, CODE, EXTEND1, EXTEND2, COLWIDTHS), written on
// "Schließen".
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "axistasks/KxAxisIntersect.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxAxesFacade;
class KxAxis;
class KxDatum;
class KxFeedback;
class KxListCtrl;
class KxReports;

class KxAxisCutDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16730;
    enum : int
    {
        kReferenceLabel = 16785,
        kReferenceName = 16732,
        kParallelLabel = 16786,
        kParallel1 = 16733,
        kExtend1 = 16734,
        kPartnerGroup = 16735,
        kPartnerInfo = 16722,
        kParallel2 = 16737,
        kExtend2 = 16738,
        kPartnerList = 16736,
        kResultList = 16703,
        kReduce = 16704,
        kDefinition = 16705,
        kInterpolate = 16726,
        kHeightSource = 16749,
        kShowResult = 16741,
        kAdd = 16739,
    };
    /// The columns of the result list.
    static constexpr int kNameColumn = 0;
    static constexpr int kCodeColumn = 1;
    static constexpr int kPartnerColumn = 2;
    static constexpr int kStation1Column = 3;
    static constexpr int kStation2Column = 4;
    static constexpr int kHeightColumn = 5;
    /// The column of the partner list with the last station.
    static constexpr int kMaxStationColumn = 3;

    /// The task on the project with the reference alignment or, when it is null, the reference polyline over the
    /// view `parent`. Creates the window.
    KxAxisCutDialog(KxCoorBase* project, KxAxis* reference, std::int64_t line, kxw::Wnd* parent);
    ~KxAxisCutDialog() override;

    /// Who is asked and told, and where the list goes (the dialog's own and the program's unless a test sets
    /// others; not owned).
    void SetFeedback(KxFeedback& feedback);
    void SetReports(KxReports* reports) { m_pReports = reports; }

    KxListCtrl* GetPartnerList() const { return m_pPartners.get(); }
    KxListCtrl* GetResultList() const { return m_pResults.get(); }
    const KxAxisIntersect& Computation() const { return *m_pIntersect; }
    const KxAxis* GetReference() const { return m_pReference; }
    /// The name the next crossings are counted from.
    const QString& GetPointName() const { return m_pointName; }
    int GetHeightSource() const { return m_nHeightSource; }
    int ReductionOn() const { return m_bReduce; }
    /// The crossing's point: position, height (kNoHeight: none), name, object type and whether it is ticked.
    bool GetIntersection(std::int64_t index, KxAxisIntersectPoint& point, double* east, double* north) const;

    bool OnInitDialog() override;
    /// "Berechnen".
    void OnOK() override;
    /// "Schließen".
    void OnCancel() override;
    int CatchAxis(std::int64_t index) override;
    int CatchLine(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    void OnAdd();
    void OnShowResult();
    void OnReduction();
    void OnDefinition();
    void OnInterpolateHeight();
    void OnHeightSourceChanged();

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    /// A candidate partner of the partner list (the row's key is its position here).
    struct Candidate
    {
        KxAxisIntersectPartner partner;
        QString name;
    };

    KxReports* Reports() const;
    KxAxesFacade* Axes() const;
    KxDatum* ReducingDatum() const;
    void AddBands();
    void CreateLists();
    void FillPartners();
    QString MaxStationText(const Candidate& candidate) const;
    std::vector<KxAxisIntersectPartner> TickedPartners() const;
    void ResetResults();
    void ClearResults();
    void OnParamsChanged();
    void RequestPreview();
    void FillHeightSources();
    void FillHeightColumn();
    std::vector<KxAxisIntersectPoint> ResultPoints() const;
    bool WriteList();
    void SelectPartner(const KxAxisIntersectPartner& partner);
    void ConvertEdit(int id, const KxAxis& axis, int toReduced);
    void OnListSelect(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    bool FromList(kxw::LPARAM lParam, const KxListCtrl* list) const;
    void EnableCtrl(int id, bool enable);
    void DrawParallel(kxw::DC& dc, const KxAxis& axis, double offset, double from, double to, double pixelX,
                      double orgX, double pixelY, double orgY) const;
    void DrawCrossings(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                       double size) const;

    KxAxis* m_pReference = nullptr;
    std::unique_ptr<KxAxis> m_pOwnReference;
    std::int64_t m_referenceLine = -1;
    QString m_parallel1Text = QStringLiteral("0.000");
    QString m_parallel2Text = QStringLiteral("0.000");
    int m_bExtend1 = 0;
    int m_bExtend2 = 0;
    int m_bInterpolate = 0;
    int m_nHeightSource = 0;
    int m_bReduce = 0;
    QString m_pointName = QStringLiteral("SP 0");
    QString m_code;
    QString m_colWidths;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bListWritten = false;
    std::vector<Candidate> m_candidates;
    std::unique_ptr<KxListCtrl> m_pPartners;
    /// The partners' visibility pictures (0 hidden, 1 shown), used where the project's views show the layers.
    kxw::ImageStrip m_partnerImages;
    bool m_bPartnerPictures = false;
    std::unique_ptr<KxListCtrl> m_pResults;
    std::unique_ptr<KxAxisIntersect> m_pIntersect;
    KxReports* m_pReports = nullptr;
};
