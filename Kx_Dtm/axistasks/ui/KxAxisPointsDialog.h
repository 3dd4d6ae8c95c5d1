#pragma once
// KxAxisPointsDialog (template 16840), "Kleinpunkte bezogen auf Achse %s": the modeless task in which the user
// enters detail points relative to one alignment row by row in an editable point list: name, station, offset,
// height text and object type (standard), or Lambda, Mue and Nue along the spatial alignment ("3D-Spezial", offered
// only with a gradient). Station and offset come from the fields or from clicks; the view previews every row; the
// list is exchanged with files ("AxisDetailPoints2D" / "AxisDetailPoints3D"). "&Ergebnis..." writes and shows the
// listing, "&Übernehmen" writes it, adds the rows as new points in one undo group and ends the task; cancelling more
// than 10 rows asks first (16844). The computation is KxAxisDetailPoints. Settings: WIDTH, HEIGHT, FACTOR in
// "KxAxisPointsDialog".
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "axistasks/KxAxisDetailPoints.h"
#include "objects/KxObjectType.h"
#include "platform/KxMessageMap.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class KxAxesFacade;
class KxAxis;
class KxPtListCtrl;
class KxReports;
class KxObjectTypePreview;
class KxToolTipCtrl;

namespace kxw
{
struct NMHDR;
}

class KxAxisPointsDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16840;
    enum : int
    {
        kList = 16703,
        kGroup = 16811,
        kNameLabel = 16716,
        kName = 16702,
        kStationLabel = 16719,
        kStation = 16801,
        kOffsetLabel = 16843,
        kOffset = 16713,
        kHeight = 16744,
        kHeightButton = 16726,
        kNueLabel = 16844,
        kObjType = 16772,
        kObjTypeText = 16841,
        kNext = 16746,
        kMode = 16749,
        kResult = 16842,
    };
    /// Texts of the task (besides the computation's).
    static constexpr unsigned kCaptionText = 16840;
    static constexpr unsigned kTitleText = 16841;
    static constexpr unsigned kPromptText = 16843;
    static constexpr unsigned kTitle3DText = 16846;
    static constexpr unsigned kStationLabels = 16847;
    static constexpr unsigned kOffsetLabels = 16848;
    static constexpr unsigned kNextTip = 16748;
    /// "Standard|3D-Spezial".
    static constexpr unsigned kModesText = 16761;

    /// The task along the alignment of the collection over the view `parent`; creates the window.
    KxAxisPointsDialog(kxw::Wnd* parent, KxCoorBase* project, KxAxesFacade* axes, KxAxis* axis);
    ~KxAxisPointsDialog() override;

    /// Where the listing goes (the program's reports unless a test sets others; not owned).
    void SetReports(KxReports* reports) { m_pReports = reports; }

    // ---- State, for the host and tests -------------------------------------------------------------------

    KxPtListCtrl* GetList() const { return m_pList.get(); }
    std::vector<KxAxisDetailPoints::Row> Rows() const;
    int HeightMode() const { return m_nHeightMode; }
    double ReferenceHeight() const { return m_dReference; }
    int ListMode() const { return m_nListMode; }
    const tag_OBJINFO& ObjectInfo() const { return m_info; }
    /// The number of points the last "&Übernehmen" added.
    std::size_t StoredCount() const { return m_nStored; }

    // ---- The task's operations ---------------------------------------------------------------------------

    /// ">>": the next entry.
    void NextEntry();
    /// Takes the height mode and reference height the point height dialog chose, as its OK does.
    void ApplyHeightChoice(int mode, double reference);
    /// "&Ergebnis...": writes the listing; 1 when a row was listed.
    int ListResult();

    // ---- Overrides ---------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    int CatchPoint(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

private:
    KxReports* Reports() const;
    KxAxisDetailPoints Computation();
    int ColumnCount() const;
    int CurrentRow() const;
    QStringList RowColumns(int row) const;
    QString RowText();
    std::vector<tag_OBJINFO> RowInfos() const;
    void SetText(int id, const QString& text);
    void SetUpList();
    void SetUpMode();
    void UpdateRow();
    void LoadRow(int row);
    void UpdateButtons();
    void ShowObjType();
    void OnNameChanged();
    void OnPlaceChanged();
    void OnNext() { NextEntry(); }
    void OnHeightButton();
    void OnObjType();
    void OnResult();
    void OnModeChanged();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM);
    void OnListChanged(kxw::WPARAM, kxw::LPARAM);
    void OnItemInserted(kxw::NMHDR* hdr, kxw::LRESULT* result);
    void SaveSettings();

    KxAxesFacade* m_pAxes;
    KxAxis* m_pAxis;
    std::unique_ptr<KxPtListCtrl> m_pList;
    std::unique_ptr<KxToolTipCtrl> m_pTips;
    /// The symbol of the current object type on its label.
    std::unique_ptr<KxObjectTypePreview> m_pPreview;
    KxReports* m_pReports = nullptr;
    tag_OBJINFO m_info;
    int m_nAttributes = 0;
    long m_nWidth = 0;
    long m_nHeight = 0;
    double m_dFactor = 1.0;
    int m_nHeightMode = KxAxisDetailPoints::kPlain;
    double m_dReference = 0.0;
    int m_nListMode = KxAxisDetailPoints::kStandard;
    std::size_t m_nStored = 0;
};
