#pragma once
// KxComparePipeDialog: "Draw Pipe Displacements", the modeless task that draws displacement diagrams of single pipes
// onto new sheets of the drawing document. The user checks pipes, projects (the epochs: the open projects that hold
// pipes, in time order), data types and plan kinds, chooses units, the moving average, the scale and the plan
// layout, and presses OK: the run draws every combination (KxPipePlans), colours the curve layers, shows the last
// sheet, saves the settings (section "ComparePipeDialog", scope 1) and ends the task.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "pipecomp/KxPipeDiagramSettings.h"
#include "pipecomp/KxPipeFrameParams.h"
#include "pipecomp/KxPipePlans.h"
#include "pipecomp/KxPipeTable.h"

#include <QString>
#include <memory>
#include <vector>

class KxDrawBase;
class KxFeedback;
class KxLayers;
class KxListCtrl;
class KxNetSheetTarget;
class KxProject;

class KxComparePipeDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 29090,
        kPipes = 28961,
        kProjects = 28991,
        kData = 28992,
        kPlans = 29021,
        kUnit = 29092,
        kRateUnit = 29015,
        kRateSlash = 29016,
        kRateTime = 29017,
        kAverageFor = 29095,
        kOrder = 29097,
        kScaleType = 29099,
        kScaleLabel = 29100,
        kScale1 = 28994,
        kScaleSlash = 29102,
        kScale2 = 29101,
        kExtents = 29103,
        kAutomatic = 29105,
        kFromFile = 29106,
        kLoad = 29107,
        kProgress = 29005,
        kListTitles = 29090,
        kAverageItems = 29095,
        kScaleTypes = 29096,
        kLoadTitle = 29097,
        kLoadFilter = 29098,
    };

    /// The dialog over the open projects with its window; feedback, sheets and layers null: the program's.
    static KxComparePipeDialog* Create(kxw::Wnd* parent, KxCoorBase* base, const std::vector<KxProject*>& projects,
                                       KxFeedback* feedback, KxNetSheetTarget* sheets = nullptr,
                                       KxLayers* layers = nullptr);
    KxComparePipeDialog(kxw::Wnd* parent, KxCoorBase* base, const std::vector<KxProject*>& projects,
                        KxFeedback* feedback, KxNetSheetTarget* sheets, KxLayers* layers);
    ~KxComparePipeDialog() override;

    KxListCtrl* List(unsigned id) const;
    const KxPipeTable& Pipes() const { return m_table; }
    const std::vector<KxProject*>& Epochs() const { return m_epochs; }
    KxPipeDiagramSettings& Settings() { return m_settings; }
    const KxPipeFrameParams::Values& Frame() const { return m_frame; }
    const KxDrawBase& Head() const { return *m_head; }

    /// Resets the frame parameters and makes the plan head the automatic one.
    void SetAutomaticHead();
    /// Reads the frame file's parameters and head; false (nothing changed) when it cannot be opened.
    bool LoadFrameFile(const QString& path);
    /// Whether a checked project's time has a time of day; decided once.
    bool HasTimeOfDayChecked();

    bool OnInitDialog() override;
    void OnOK() override;
    int ShowProcess(double percent) override;
    using KxTaskDialog::ShowProcess;

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void AddBands();
    void RegisterSettings();
    bool CreateLists();
    void FillPipeAndProjectLists();
    void FillDataAndPlanLists();
    void FillCombos();
    void ReadCombos();
    KxPipePlans::Selection CheckedKeys() const;
    int CountUndated() const;
    void ColourLayers(const QStringList& names);
    void EndRun();
    void OnScaleTypeChange();
    void OnExtents();
    void OnAutomatic();
    void OnFromFile();
    void OnLoadFrame();
    kxw::LRESULT OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    kxw::LRESULT OnListQuery(kxw::WPARAM wParam, kxw::LPARAM lParam);

    KXW_DECLARE_MAP();

    std::vector<KxProject*> m_open;
    std::vector<KxProject*> m_epochs;
    KxFeedback* m_feedback;
    std::unique_ptr<KxNetSheetTarget> m_ownSheets;
    KxNetSheetTarget* m_sheets;
    KxLayers* m_layers;
    KxPipeTable m_table;
    KxPipeDiagramSettings m_settings;
    KxPipeFrameParams::Values m_frame = KxPipeFrameParams::Defaults();
    std::unique_ptr<KxDrawBase> m_head;
    std::unique_ptr<KxListCtrl> m_lists[4];
    int m_width = 0;
    int m_height = 0;
    int m_timeOfDay = -1;
    bool m_running = false;
};
