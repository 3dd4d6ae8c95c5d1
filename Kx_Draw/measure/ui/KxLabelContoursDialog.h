#pragma once
// KxLabelContoursDialog: "Höhen in Linien beschriften", the modeless task that labels the heights where auxiliary
// lines cross the polylines of a drawing sheet - contour lines, lines partly at height 0 and 3D lines, as chosen
// (KxContourLabels). The auxiliary lines are entered in the line-entry child (KxLineEditDialog) and never written;
// the crossed-line list lets the user leave lines out (a Ctrl-click on a crossed line toggles it). OK writes all
// labels behind the sheet's last element in one undo group.
//
// Settings section "LabelContoursDialog" (SECTCONT, SECTZERO, SECT3D, TEXTSIZE, DECIMAL, DECPTH, ROTATE, TRANSPAR,
// WIDTH, HEIGHT, COLORBYPARENT, WEIGHTBYPARENT, PEN, PLANCOR). UI thread only.

#include "engine/ui/KxDrawDialog.h"
#include "measure/KxContourLabels.h"

#include <QString>
#include <memory>
#include <vector>

class KxFeedback;
class KxLineEditDialog;
class KxListCtrl;

class KxLabelContoursDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12320;
    static constexpr unsigned kTaskId = 33009;
    enum Control : unsigned
    {
        kAuxiliaryList = 12321,
        kNewButton = 12322,
        kEditButton = 12323,
        kDeleteButton = 12324,
        kContourCheck = 12325,
        kZeroCheck = 12326,
        k3DCheck = 12327,
        kCrossedList = 12328,
        kTransparentCheck = 12329,
        kDepthCheck = 12330,
        kRotationBox = 12331,
        kHint = 12215,
        kTextSizeField = 12200,
        kDecimalsField = 12201,
        kDecimalsSpin = 12202,
        kLayerBar = 10510,
    };

    /// The task on the sheet shown by `view`; null when the sheet holds no polyline or the window cannot be made.
    static std::unique_ptr<KxLabelContoursDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);

    KxLabelContoursDialog(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback* feedback);
    ~KxLabelContoursDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    int ShowCursor(double x, double y, double tolerance) override;
    unsigned WantElement() override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    KXW_DECLARE_MAP();

    KxListCtrl* GetAuxiliaryList() const { return m_pAuxList.get(); }
    KxListCtrl* GetCrossedList() const { return m_pCrossedList.get(); }
    KxLineEditDialog* GetLineEntry() const { return m_pLineEntry.get(); }
    const std::vector<KxContourLabels::Crossing>& GetCrossings() const { return m_crossings; }
    /// The labels OK would write now (the caller's); empty when the controls do not read.
    std::vector<tagDRAWDESC*> BuildLabels(bool withAttributes);

    void OnNew();
    void OnEdit();
    void OnDelete();

protected:
    void TakeImportedValue(int key, const KxImportedProperties& source) override;

private:
    KxFeedback& Feedback() const;
    /// The options of the controls; false when a field holds no valid value.
    bool ReadControls(KxContourLabels::Options& options) const;
    void ShowValues();
    void CreateLists();
    /// The crossed-line list takes the height change of the window.
    void AddBands();
    void StartLineEntry(const tagDRAWDESC* line);
    std::intptr_t OnChildEnded();
    void TakeAuxiliaryLine();
    void RecomputeCrossings();
    void RemoveCrossingsOf(const tagDRAWDESC* auxiliary);
    void RefreshLineList();
    void RenameAuxiliaryRows();
    tagDRAWDESC* AuxiliaryLineAt(int row) const;
    /// The labels of the crossings (those of the crossed-line list's unchecked rows and of the line in the child
    /// left out when `filtered`).
    std::vector<tagDRAWDESC*> LabelsOf(const std::vector<KxContourLabels::Crossing>& crossings,
                                       const KxContourLabels::Options& options, bool filtered, bool withAttributes);
    void OnSectionChanged();
    void OnDecimalsChanged();
    void OnRedraw();
    std::intptr_t OnListMessage();
    void OnImportCommand();
    void SaveState();
    void DrawLabels(std::vector<tagDRAWDESC*> labels, kxw::DC* dc, const double view[5], const QPoint& origin,
                    std::uint32_t colour, const QRegion* clip);

    KxFeedback* m_pFeedback = nullptr;
    kxw::Wnd* m_pView = nullptr;
    std::unique_ptr<KxListCtrl> m_pAuxList;
    std::unique_ptr<KxListCtrl> m_pCrossedList;
    /// The auxiliary lines in row order (the dialog's).
    std::vector<tagDRAWDESC*> m_auxLines;
    std::vector<KxContourLabels::Crossing> m_crossings;
    std::unique_ptr<KxLineEditDialog> m_pLineEntry;
    /// A line entry that ended, kept until the event loop runs again (its handler may still be on the stack).
    std::unique_ptr<KxLineEditDialog> m_pEndedEntry;
    int m_nEdited = -1;
    int m_bContours = 1;
    int m_bZero = 0;
    int m_b3D = 0;
    QString m_strTextSize = QStringLiteral("3.5");
    int m_nDecimals = 0;
    int m_bDepth = 0;
    int m_nRotate = KxContourLabels::kFootDownhill;
    int m_bTransparent = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bReady = false;
};
