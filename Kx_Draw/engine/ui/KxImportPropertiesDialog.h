#pragma once
// KxImportPropertiesDialog ("Eigenschaften übernehmen"): a drawing task started from the layer tool bar of another
// task. The user clicks an element of the sheet; the dialog shows its kind, layer, colour, weight and, when they
// fit the calling task, the properties of its kind as a list with check boxes, and the user ticks what the calling
// task shall take over. OK or Cancel send message 1045 to the calling task (its owner), which reads the result
// (WasConfirmed, the take flags, GetSource, IsRowTaken) and deletes the dialog later.
//
// Sheet lock: it locks the sheet as every drawing task does and gives the lock back as found, so the calling
// task's lock stays. Settings section "ImportPropertiesDialog" with "LAYER", "COLOR", "WEIGHT" and "PLANCOR".
//
// UI thread only.

#include "engine/KxImportedProperties.h"
#include "engine/ui/KxDrawDialog.h"

#include <memory>

class KxListCtrl;
class QPainter;

class KxImportPropertiesDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 10520;
    static constexpr int kPrompt = 10505;
    static constexpr int kKindText = 10521;
    static constexpr int kLayerCheck = 10522;
    static constexpr int kLayerName = 10523;
    static constexpr int kColorCheck = 10501;
    static constexpr int kColorSample = 10502;
    static constexpr int kWeightCheck = 10503;
    static constexpr int kWeightText = 10524;
    static constexpr int kList = 10525;

    /// Opens its modeless window over `view` at once; `caller` receives message 1045 when it ends.
    /// `callerKind`: the element kind of the calling task (1 to 7) or 100 to 103 for dimension tasks.
    KxImportPropertiesDialog(KxDrawSheet* sheet, KxDrawDialog* caller, int callerKind, kxw::Wnd* view);
    ~KxImportPropertiesDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// A left-button-down picks the element handed over, else the sheet's element at the point.
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    unsigned WantElement() override { return 0; }
    /// The picked element in the host's preview colour.
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;

    int WasConfirmed() const { return m_bOK; }
    int TakesLayer() const { return m_bTakeLayer; }
    int TakesColor() const { return m_bTakeColor; }
    int TakesWeight() const { return m_bTakeWeight; }
    const KxImportedProperties& GetSource() const { return m_src; }
    const tagDRAWDESC* GetPicked() const { return m_pPicked; }
    int GetCallerKind() const { return m_nCallerKind; }
    /// 1 while the property list is shown.
    int IsListShown() const;
    /// The keys of the ticked rows of the shown list (none while it is hidden).
    std::vector<int> TakenKeys() const;
    /// The list of the picked element's properties (null when it could not be made).
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// Paints the colour sample onto the dialog's face.
    void PaintSample(QPainter& painter);

private:
    /// 0: only the prompt; 1: the picked element's controls (colour, weight and list as they apply).
    void ShowState(int picked);
    void FillList();
    void ShowControl(int id, bool show);

    KxImportedProperties m_src;
    int m_bTakeLayer = 1;
    int m_bTakeColor = 1;
    int m_bTakeWeight = 1;
    int m_bOK = 0;
    std::unique_ptr<KxListCtrl> m_pList;
    std::uint32_t m_crBack = 0xFFFFFF;
    int m_nCallerKind = 0;
    tagDRAWDESC* m_pPicked = nullptr;
    std::unique_ptr<QObject> m_pEvents;
};
