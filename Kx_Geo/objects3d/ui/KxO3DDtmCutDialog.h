#pragma once
// KxO3DDtmCutDialog: the frame of the two task dialogs that cut the project's 3D objects with its terrain model
// (KxLineDtmDialog: spatial lines, KxPlaneDtmDialog: planes). The first list holds one ticked row per object of the
// kind, the second the results of the current object; "&Berechnen" computes each ticked object that holds no results
// yet (results stay per object until the height shift, "&Auch unsichtbare DGM-Bereiche einbeziehen" or a kind's own
// option changes, which forgets them all). Ticks and names of the second list only choose and name what is stored.
// "&Ergebnis..." lists into the temporary list 1, "&Zum Projekt" stores as one undo step, lists and ends the task;
// only then the settings are written. The terrain model is reached through its face in the project database, the
// services through the 3D objects' container. Messages go to the feedback handed in (the program's by default) with
// the module "O3Ddlgs". UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "objects/KxObjectType.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <cstdint>
#include <memory>

class KxDtm;
class KxFeedback;
class KxListCtrl;
class KxObject3D;
class KxObjects3DFacade;
class KxObjectTypePreview;
class KxReports;
namespace kxw
{
class DataExchange;
}

class KxO3DDtmCutDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kFirstList = 24632,
        kSecondList = 24711,
        kInsideOutline = 24623,
        kShiftLabel = 24682,
        kShift = 24712,
        kInvisible = 24713,
        kObjectType = 24714,
        kTypePreview = 24715,
        kCompute = 24651,
        kResult = 24681,
        kToProject = 24683,
    };
    /// The parts of the hidden kinds of the model ("Sichtbarer Bereich|Außerhalb Außengrenze|In Aussparungsfläche").
    static constexpr unsigned kHiddenParts = 24713;

    /// What tells the kinds apart: the object type listed, the settings sections, the list titles and editing.
    struct Kind
    {
        int objectType;
        const char* section;
        const char* sizeSection;
        unsigned firstTitles;
        unsigned secondTitles;
        unsigned secondPrompts;
        int editColumns;
        unsigned typeTitle;
        /// The least window size (dialog units, width and height).
        int least[2];
        /// The resizing bands top to bottom (kinds 0 fixed, 2 stretching) and their controls with their modes.
        int bandKinds[4];
        struct Ctrl
        {
            int band;
            unsigned id;
            int mode;
        } ctrls[11];
    };

    ~KxO3DDtmCutDialog() override;

    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    /// The report writer of the lists (the program's by default); its temporary list 1 is opened.
    void SetReports(KxReports* reports);
    KxListCtrl* GetFirstList() const { return m_pFirst.get(); }
    KxListCtrl* GetSecondList() const { return m_pSecond.get(); }
    /// 1 after a computation that gave at least one result, 0 after any change.
    int IsComputed() const { return m_nComputed; }
    const tag_OBJINFO& GetObjInfo() const { return m_info; }
    void SetObjInfo(const tag_OBJINFO& info);

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnCancel() override;
    int CatchObj3D(std::int64_t index) override;
    /// The rows' objects, and the results once computed.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// "&Berechnen".
    void OnCompute();
    /// "&Ergebnis...": the list, shown.
    void OnResult();
    /// "&Zum Projekt": stored as one undo step, listed, the task ended; nothing when the kind refuses the store.
    void OnToProject();
    /// "&Objektart...".
    void OnObjectType();

    KXW_DECLARE_MAP();

protected:
    KxO3DDtmCutDialog(unsigned templateId, const Kind& kind, KxObjects3DFacade& objects, kxw::Wnd* parent,
                      KxCoorBase* base, KxDtm* dtm);

    // ---- What each kind does with its results ----
    /// Makes room for one result record per first-list row (in row order).
    virtual void MakeRecords(int rows) = 0;
    /// The row's object is cut unless its record holds results; the number of results it holds.
    virtual int ComputeRow(int row) = 0;
    virtual int ResultCount(int row) const = 0;
    /// The second-list rows of the row's results.
    virtual void FillResults(int row) = 0;
    /// The second list's names and ticks back into the row's record.
    virtual void ReadNames(int row) = 0;
    virtual void ReadTicks(int row) = 0;
    /// Every record emptied.
    virtual void ForgetRecords() = 0;
    /// Stores the ticked results; false when refused (nothing changed).
    virtual bool StoreResults() = 0;
    /// The list of the ticked results into the report writer.
    virtual void WriteResults(KxReports& reports) = 0;
    /// The results in the preview.
    virtual void DrawResults(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY, double size) = 0;
    /// Registers the kind's own settings before the section loads.
    virtual void RegisterOwnSettings() {}
    /// The kind's own check boxes of the exchange.
    virtual void ExchangeOwn(kxw::DataExchange&) {}

    // ---- Shared by the kinds ----
    const KxObject3D* ObjectOfRow(int row) const;
    /// The rows' objects in the preview, as the dialogs of 3D objects draw them.
    void DrawObjects(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t normal);
    /// The project's (or the program's) report writer.
    KxReports* Reports() const { return m_pReports; }
    /// The header of the list with the project's name and the height shift.
    bool WriteHeader(KxReports& reports, const char* header);
    /// The part of the string (counted from 0).
    static QString Part(unsigned stringId, int part);
    /// The current row of the first list when computed and ticked, else -1.
    int ComputedRow() const;
    /// Makes the row current (toggling its tick first, which resets); the second list is refilled when the row or
    /// its tick changed.
    void MakeCurrent(int row, bool toggle);
    std::uint32_t ActiveColour() const;
    std::uint32_t SelectedColour() const;
    void Redraw() { NotifyChanged(0, nullptr); }
    /// Back to "not computed": "&Berechnen" enabled when a row is ticked, the others disabled.
    void Reset();
    void RefillSecond();

    KxObjects3DFacade& m_objects;
    KxDtm* m_pDtm = nullptr;
    Kind m_kind;
    std::unique_ptr<KxListCtrl> m_pFirst;
    std::unique_ptr<KxListCtrl> m_pSecond;
    int m_nComputed = 0;
    int m_nInvisible = 0;
    double m_shift = 0.0;
    tag_OBJINFO m_info;
    KxFeedback* m_pFeedback = nullptr;
    int m_nReady = 0;

private:
    void OnOptionChanged();
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListChange(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void ClearCounts();
    void AddBands();
    void SaveSettings();

    KxReports* m_pReports = nullptr;
    QString m_code;
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_factor = 1.0;
    std::unique_ptr<KxObjectTypePreview> m_preview;
};
