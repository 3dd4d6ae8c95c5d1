#pragma once
// KxCompEpochDialog: "Comparison of epochs", the wizard that compares the coordinates of the same points over several
// open projects (one epoch each): Projects, Coordinates, Points, Diagrams and Result. It runs as a modeless task on
// the main frame over the current project and owns the epoch set (the other open projects stay locked while it
// lives); "&Execute" writes the comparison lists. Its page values persist in the section "CompEpochDialog".
//
// The diagram kinds are one table that the pages, the diagram run and the diagram writers query alike.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "deformation/KxCompEpochConfig.h"
#include "deformation/KxCompareLists.h"
#include "deformation/KxEpochVectorDiagrams.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxCompEpochPage1;
class KxCompEpochPage2;
class KxCompEpochPage3;
class KxCompEpochPage4;
class KxCompEpochPage5;
class KxEpochSet;
class KxEpochSheetTarget;
class KxStepPage;
class KxFeedback;
class KxReports;

class KxCompEpochDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kCaption = 29150,
        kNoCommonPoint = 29152,
        kLoadTitle = 29314,
        kSaveTitle = 29315,
        kConfigFilter = 29316,
        kChangedQuestion = 29321,
        kDiagramWarnings = 29197,
    };
    /// The choice of a configuration file: saving or loading, title, filter, proposed path; the path, empty when
    /// cancelled.
    using FileChoice = std::function<QString(bool, const QString&, const QString&, const QString&)>;

    /// What the table says of a diagram kind: its mask (0: no such kind), whether it shows several points, whether
    /// it is spatial, its coordinate system (-1 any, 0 grid only, 1 alignment only), whether it is a vector or
    /// section plan and whether it is the section view.
    struct DiagramKind
    {
        int mask = 0;
        int several = 0;
        int spatial = 0;
        int system = -1;
        int plan = 0;
        int section = 0;
    };
    static constexpr int kDiagramKinds = 21;
    static DiagramKind GetDiagramKind(int kind);

    /// The wizard over the open projects (the current one first) with its window; feedback and the report writer of
    /// the lists null: the program's.
    static KxCompEpochDialog* Create(kxw::Wnd* parent, KxCoorBase* base, std::vector<KxProject*> projects,
                                     KxFeedback* feedback, KxReports* reports = nullptr);
    KxCompEpochDialog(kxw::Wnd* parent, KxCoorBase* base, std::vector<KxProject*> projects, KxFeedback* feedback,
                      KxReports* reports);
    ~KxCompEpochDialog() override;

    KxEpochSet& Epochs() const { return *m_epochs; }
    KxFeedback& Feedback() const { return *m_feedback; }
    KxReports* Reports() const;
    /// The message of the id with the tag "CompEpo", help id and picture 1085; the answer.
    std::int64_t Tell(unsigned helpId, unsigned textId, const QString& argument = QString(),
                      const QString& second = QString()) const;

    KxCompEpochPage1* ProjectsPage() const { return m_page1.get(); }
    KxCompEpochPage2* CoordinatesPage() const { return m_page2.get(); }
    KxCompEpochPage3* PointsPage() const { return m_page3.get(); }
    KxCompEpochPage4* DiagramsPage() const { return m_page4.get(); }
    KxCompEpochPage5* ResultPage() const { return m_page5.get(); }

    /// The mask of the comparison chosen: Plan 3, Vertical 4, Spatial 7.
    int GetCompareMask() const;
    void SetTitleText(const QString& title) { m_title = title; }
    const QString& GetTitleText() const { return m_title; }
    void SetUnits(const KxCompareLists::Units& units) { m_units = units; }
    const KxCompareLists::Units& GetUnits() const { return m_units; }
    void SetSelectedRows(std::vector<std::int64_t> rows) { m_rows = std::move(rows); }
    const std::vector<std::int64_t>& GetSelectedRows() const { return m_rows; }
    void SetSelectedDiagrams(std::vector<int> kinds) { m_diagrams = std::move(kinds); }
    const std::vector<int>& GetSelectedDiagrams() const { return m_diagrams; }
    /// Whether a diagram writer made a plan.
    int HasDiagrams() const { return m_plansCreated; }

    /// Where the diagrams go (not owned); null, the default: the program's drawing document.
    void SetSheetTarget(KxEpochSheetTarget* target) { m_sheetTarget = target; }
    KxEpochSheetTarget& Sheets();
    /// The diagram stage of "&Execute", its progress on the page from start by span: every chosen diagram on new
    /// sheets, then the question whether to show the warnings written, and the epoch layers' styles. 1 when done
    /// (also when nothing is chosen), 0 when a diagram failed or the user cancelled.
    int CreateDiagrams(KxStepPage& page, double start, double span);
    /// The chosen vector plans and single-point vector diagrams; 1, or 0 at the first that fails or a cancel.
    int CreateVectorDiagrams(KxStepPage& page, double start, double span);
    /// The chosen time-distance diagrams (one of all rows, or one per row); 1, or 0 at the first that fails or a
    /// cancel.
    int CreateTimeDistDiagrams(KxStepPage& page, double start, double span);

    /// The lists of the selected rows for the compare mask, grouped (0 points, 1 projects), with progress from
    /// start by span through the feedback; 1 when written.
    int WriteLists(int grouping, double start, double span);
    /// Shows the list file.
    void ShowResult();
    /// Closes the temporary lists for good, tells the task framework and destroys the window.
    void EndWizard();

    void SetFileChoice(FileChoice choose) { m_choose = std::move(choose); }
    const QString& GetConfigPath() const { return m_configPath; }
    /// Reads the configuration file into the pages (values, pending alignment, points, diagrams and the diagram
    /// parameters' overrides); 0 when it cannot be opened.
    int ReadConfiguration(const QString& path);
    int WriteConfiguration(const QString& path);
    /// The user chooses the file, which is then read or written; 1 when done.
    int LoadConfiguration();
    int SaveConfiguration();
    /// The configuration as the file's lines, built anew from the pages.
    QStringList CurrentLines() const;
    /// Whether a configuration was read and the current one differs from it.
    bool ConfigurationChanged() const;
    /// When the loaded configuration was changed: asks whether to save it first ("&Yes" saves, the others go on).
    void OfferToSave();

    bool OnInitDialog() override;
    /// Enter: on the last page the task ends; on any other the active page's "&Next".
    void OnOK() override;
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    /// Over the plan: along an alignment the corridor's parallels (dotted); in a cross section its line and the
    /// dotted window around it.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

protected:
    void PostNcDestroy() override;

private:
    void RegisterSettings();
    /// What the diagram writers draw from: the pages' choices, the diagram parameters and the tolerances.
    KxEpochVectorDiagrams::Setup DiagramSetup() const;

    std::unique_ptr<KxEpochSet> m_epochs;
    KxFeedback* m_feedback;
    KxReports* m_reports = nullptr;
    std::unique_ptr<KxCompEpochPage1> m_page1;
    std::unique_ptr<KxCompEpochPage2> m_page2;
    std::unique_ptr<KxCompEpochPage3> m_page3;
    std::unique_ptr<KxCompEpochPage4> m_page4;
    std::unique_ptr<KxCompEpochPage5> m_page5;
    QString m_title;
    QString m_configPath = QStringLiteral("ConfigFile.DAT");
    int m_configLoaded = 0;
    QStringList m_loadedLines;
    FileChoice m_choose;
    KxCompareLists::Units m_units{0, 0, 6};
    std::vector<std::int64_t> m_rows;
    std::vector<int> m_diagrams;
    int m_plansCreated = 0;
    int m_diagramWarnings = 0;
    KxEpochSheetTarget* m_sheetTarget = nullptr;
    bool m_ended = false;
};
