#pragma once
// KxTrans2dDialog: the plane Helmert task (template 22700 "Lage-Einpassung (nach HELMERT)"): the control-point
// pairs of the project (source) and a second point store (target) with their residuals and weights, the fit with
// a free or a given scale, the report, and OK transforming the project's points in one undo group. A cleared row
// switches its pair off (the weight keeps its magnitude); any change makes the result stale until "&Berechnen".

#include "api/ui/KxTaskDialog.h"
#include "ctrltrans/KxCtrlPairs.h"
#include "framework/ui/KxDialogFeedback.h"
#include "transform/KxTransformation.h"
#include "utilities/KxArrays.h"

#include <memory>
#include <vector>

class KxListCtrl;
class KxPointArray;

class KxTrans2dDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22700,
        kHeading = 22701,
        kList = 22702,
        kFreeScale = 22703,
        kGivenScale = 22704,
        kScaleShown = 22705,
        kScaleEntered = 22706,
        kRotation = 22707,
        kRmsEast = 22708,
        kRmsNorth = 22709,
        kCompute = 22710,
        kShowReport = 22712,
    };

    /// The task on `base` (the source points) fitted onto `target`; pair i is source point sourceIndices[i]
    /// with target point targetIndices[i].
    KxTrans2dDialog(kxw::Wnd* parent, KxCoorBase* base, KxPointArray* target, const KxIntArray& sourceIndices,
                    const KxIntArray& targetIndices);
    ~KxTrans2dDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;

    /// The preview: the residual arrow of every active pair (1000 times enlarged, with a head from 32 pixels) and
    /// the control-point markers, a filled circle for a pair in use, a cross for one switched off.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// A click on a project point selects its row; with Ctrl held the row's pair is switched on or off.
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;

    void OnCompute();
    void OnFreeScale();
    void OnGivenScale();
    void OnScaleEdited();
    void OnShowReport();
    kxw::LRESULT OnListCheck(kxw::ListCheck check, kxw::LPARAM list);
    /// Weights typed into the selected rows are taken ("?" is not a weight); the result goes stale.
    kxw::LRESULT OnListEdited(kxw::ListChange change, kxw::LPARAM list);

    /// The fitted transformation (valid while IsComputed).
    const KxTransformation& GetTransformation() const { return m_transformation; }
    const KxCtrlFitRecord& GetRecord() const { return m_record; }
    const std::vector<double>& GetWeights() const { return m_weights; }
    bool IsComputed() const { return m_bComputed; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The message posted to the parent when the user wants the nominal coordinates set in the control points
    /// (0: no offer): wParam a new KxIntArray with the index block (the receiver owns it), lParam the target
    /// point store.
    void SetReplaceMessage(unsigned message) { m_nReplaceMessage = message; }
    /// Where the questions go (the dialog's own by default; not owned).
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }

    KXW_DECLARE_MAP();

private:
    KxCtrlPairs Pairs() const;
    void ShowResult();
    QString FormatRow(std::int64_t pair) const;
    void WriteReport();
    void SetScaleMode(int mode);
    void MakeStale();
    /// The extent of the project's points with a position.
    KxRect ProjectExtent() const;
    void DrawArrow(kxw::DC* dc, const QPoint& from, const QPoint& to, const QColor& colour) const;
    void DrawCtrlPoints(kxw::DC* dc, const KxTransformation& inverse, double pixelX, double orgX, double pixelY,
                        double orgY, std::uint32_t colour);
    /// After the transformation: offers the nominal coordinates for the control points that still differ.
    void OfferReplace();

    KxPointArray* m_pTarget = nullptr;
    KxIntArray m_sourceIndices;
    KxIntArray m_targetIndices;
    std::vector<double> m_weights;
    KxTransformation m_transformation;
    KxCtrlFitRecord m_record;
    std::unique_ptr<KxListCtrl> m_pList;
    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback = nullptr;
    unsigned m_nReplaceMessage = 0;
    int m_nScaleMode = 0;
    bool m_bComputed = false;
    bool m_bFilling = false;
};
