#pragma once
// KxProFrameDialog: "Profilrahmen", the modeless task of the drawing view's command 33092 ("Rahmen > Für Profile...")
// that puts the checked profile sheets (long and cross sections, sheet types 1 and 2) into plan frames. The sheets
// are laid out in rows (KxProfileRows, edited in the row dialog KxProLayoutDialog); a temporary test sheet
// "Testvorschau" of the page's size shows the frame and the boxes of the profiles while the task runs. OK removes the
// test sheet and makes one frame sheet per page, named "<name> <first> - <last>", each with the frame drawn from the
// plan-frame parameters (KxFrameDialog's list) and one viewport per profile sheet; in draft mode only the first page,
// which keeps the parameter set so that "Rahmen > Speichern..." can write it into a frame file. Cancel removes the
// test sheet and leaves the document as it was.
//
// A frame layer named "RAHMEN" or "GITTER" is refused before anything is built. A page that places no profile (a
// frame that cannot be drawn, or rows that hold none) ends the pages: the task says that nothing was done.
//
// Sources: KxProFrameDialog.cpp (template, start, settings, test sheet, commands, OK and Cancel),
// KxProFrameDialogBuild.cpp (layout, preview and the frame of one page). Settings section "ProFrameDialog" (scope 2):
// WIDTH, HEIGHT, FACTOR, PARAM, TOLOAD, LAYER, NAME, HMAX, COLALIGN; the rows in "ProfileLayout" (KxProfileRows).
//
// UI thread only.

#include "geometry/KxRect.h"
#include "sheet/KxProfileRows.h"
#include "sheet/ui/KxFrameDialog.h"

#include <QString>
#include <memory>
#include <vector>

class KxDrawView;

class KxProFrameDialog : public KxFrameDialog
{
public:
    static constexpr unsigned kTemplateId = 12580;
    static constexpr unsigned kTaskId = 33092;
    // ---- Controls -------------------------------------------------------------------------------------------
    static constexpr unsigned kLayoutButton = 12503;
    static constexpr unsigned kRowsLabel = 12508;
    static constexpr unsigned kPlanSizeLabel = 12581;

    /// The task over the profile sheets (not owned, in their order); makes the window.
    KxProFrameDialog(kxw::Wnd* view, KxDrawDoc* document, const std::vector<KxDrawSheet*>& sheets,
                     KxFeedback& feedback);
    ~KxProFrameDialog() override;

    /// The command 33092 of the view: the task over the checked profile sheets of the document (the current sheet
    /// when none is checked); null when there is none or the window cannot be made.
    static std::unique_ptr<KxProFrameDialog> Start(KxDrawView* view, KxFeedback& feedback);
    /// The checked sheets of the document of types 1 and 2, in the order of the sheet list.
    static std::vector<KxDrawSheet*> ProfileSheets(KxDrawDoc& document);

    const std::vector<PROFROW>& GetRows() const { return m_rows; }
    const std::vector<KxRect>& GetPlacements() const { return m_places; }
    const std::vector<KxDrawSheet*>& GetRemainingSheets() const { return m_remaining; }
    KxDrawSheet* GetTestSheet() const { return m_pTestSheet; }
    double GetMaxHeight() const { return m_dMaxHeight; }
    int IsAligned() const { return m_bAlign; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    void Adapt() override;
    void ParamChanged() override;
    KXW_DECLARE_MAP();

    /// The preview built anew on the frame of the current layout; the view told with `mode`.
    virtual void UpdateLayout(int mode);
    /// The frame of the next page on the sheet (final 0: the preview, 1: a frame sheet of the document); the
    /// number of profile sheets placed on it.
    virtual int BuildFrame(KxDrawSheet& sheet, int final);

    // ---- Handlers -------------------------------------------------------------------------------------------
    /// "&Vorgabe...": the row dialog.
    void OnLayoutRows();
    void OnAutomatic();
    void OnFromFile();
    void OnLoadFile();
    void OnDraft();
    void OnNameChanged();
    void OnLayerClick(kxw::WPARAM keys, kxw::LPARAM point);

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void AddBands();
    /// The rows laid out for the remaining sheets into the placement rectangle.
    void LayOut();
    /// Lays out, adapts and shows the plan size.
    void Relayout();
    void ShowPlanSize();
    void ShowRows();
    /// The page geometry: origin 0, 0, no turn, the outer size of the page.
    void SetPageSize();
    double OuterWidth() const;
    double OuterHeight() const;
    void MakeTestSheet();
    /// The plan window that shows the view, maximized and active.
    void ActivateDrawFrame();
    /// Deletes the test sheet; with `restore` the sheet current at the start is current again, and with
    /// `activate` its window active.
    void RemoveTestSheet(bool restore, bool activate);
    /// The name of the page: the frame name, the first sheet's name and, with more than one, " - " and the last.
    QString PageName(int placed) const;
    /// The margin title of the page: name | what is framed | where the parameters come from.
    QString PageTitle() const;
    void AddStationNames(KxDrawSheet& sheet, int placed);
    void AddProfiles(KxDrawSheet& sheet, int placed, int final);
    /// The pages on OK; false when the first one could not be started.
    bool BuildPages();
    void ShowPage(KxDrawSheet* page);
    void DeletePage(KxDrawSheet* page);
    /// Takes the frame parameter file as the radio "from the file" does; 0 when it does not load.
    int TakeFrameFile(const QString& fileName);

    std::vector<KxDrawSheet*> m_remaining;
    std::vector<PROFROW> m_rows;
    std::vector<KxRect> m_places;
    KxRect m_layout;
    double m_dMaxHeight = 0.0;
    int m_bAlign = 0;
    bool m_bBusy = false;
    KxDrawSheet* m_pTestSheet = nullptr;
    KxDrawSheet* m_pRemembered = nullptr;
    QString m_strToLoad;
    bool m_bReady = false;
};
