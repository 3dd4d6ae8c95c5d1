#pragma once
// KxPlane2SectDialog: "Ebenen schneiden" (template 24810) computes the line in which two planes of the project meet,
// each first moved parallel to itself by its own offset (m, along its normal), and stores it as a new spatial line.
// The first plane is the one handed in (the project's active 3D object), the second is chosen among the other planes
// in the list or by a click on it. The line is shown at once; its ends can be slid along it by typing one
// coordinate (a coordinate the line does not vary along beeps), its length typed (the end moves) and its direction
// reversed. "&Ergebnis..." lists both planes, the line and the angle between the planes into the dialog's temporary
// list; "&Zum Projekt" lists, names and stores the line as one undo step. Parallel planes give no line (24810 after
// "&Berechnen"). Nothing is persisted. Messages go to the feedback handed in with the module "O3Ddlgs". UI thread
// only.

#include "api/KxGeoO3DPrecision.h"
#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
class KxO3Dline;
class KxO3Dplane;
class KxObjects3DFacade;
class KxReports;

class KxPlane2SectDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24810,
        kPlane1 = 24570,
        kStartEast = 24571,
        kStartNorth = 24572,
        kStartHeight = 24573,
        kBearing = 24574,
        kZenith = 24575,
        kEndEast = 24581,
        kEndNorth = 24582,
        kEndHeight = 24583,
        kReverse = 24584,
        kLength = 24585,
        kPlane2 = 24623,
        kCompute = 24651,
        kResult = 24681,
        kToProject = 24683,
        kLineName = 24703,
        kOffset1 = 24811,
        kOffset2 = 24812,
    };
    /// The message of two planes without a common line.
    static constexpr unsigned kParallel = 24810;

    /// The plane at the index of the container's objects is plane 1; the temporary list 1 of the reports is opened.
    KxPlane2SectDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base, std::int64_t index);
    ~KxPlane2SectDialog() override;

    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    /// The report writer of the lists (the program's by default); its temporary list 1 is opened.
    void SetReports(KxReports* reports);
    /// The computed line (still the dialog's), null when there is none.
    const KxO3Dline* GetResult() const { return m_result.get(); }
    /// The angle between the planes (gon) of the last computation.
    double GetAngle() const { return m_angle; }

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    int CatchObj3D(std::int64_t index) override;
    /// With the focus on an offset: the point's plan distance from that vertical plane becomes the offset.
    int CatchPoint(std::int64_t index) override;
    /// With the focus on an offset: as CatchPoint at the clicked place; otherwise the nearest plane becomes plane 2.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// "&Berechnen": the line of the two shifted planes; 24810 when they do not meet.
    void OnCompute();
    /// "&Ergebnis...": the lists; shown when written.
    void OnResult();
    /// "&Zum Projekt": the lists, then the named line into the project as one undo step, and the end.
    void OnToProject();
    /// "]": the line reversed.
    void OnReverse();

    KXW_DECLARE_MAP();

private:
    void OnPlane2Chosen();
    void OnOffsetChanged();
    void OnStartChanged();
    void OnEndChanged();
    void OnLengthChanged();
    void OnFocusField();
    /// The plan distance of (x, y) from the vertical plane of the focused offset into that offset; the line cleared.
    void TakeOffsetAt(double x, double y);
    /// 1 with a line; with withMessage a failure says 24810.
    int Compute(bool withMessage);
    void Clear();
    /// The line's ends, direction and length into their fields (no change handler runs), then a repaint.
    void Refresh();
    void SetButtons();
    /// A typed coordinate of the start (atEnd 0) or end: the end slid along the line; a refusal beeps.
    void MoveEnd(int atEnd);
    /// The lists; 1 when written.
    int WriteList();
    void PutText(unsigned id, const QString& text);
    QString Format(double value, int quantity) const;
    const KxO3Dplane* PlaneAt(std::int64_t index) const;

    KxObjects3DFacade& m_objects;
    const KxO3Dplane* m_plane1 = nullptr;
    const KxO3Dplane* m_plane2 = nullptr;
    /// The container index of each plane of the list, in list order.
    std::vector<std::int64_t> m_choices;
    QString m_strPlane1;
    QString m_strOffset1;
    QString m_strOffset2;
    QString m_strLineName;
    std::unique_ptr<KxO3Dline> m_result;
    double m_angle = 0.0;
    KxO3DPrecision m_precision;
    KxFeedback* m_pFeedback = nullptr;
    KxReports* m_pReports = nullptr;
    int m_nReady = 0;
};
