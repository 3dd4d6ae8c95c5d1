#pragma once
// KxComparePipesDialog: "Comparison of Epochs and Pipe Displacements", the wizard that compares the points and pipes
// of the same name over several open projects (one epoch each): Projects, General, Vectors, Sections, Lines,
// Time-Distance and Result. It runs as a modeless task on the main frame over the current project and owns the comparison data
// (the other open projects stay locked while it lives and get back the lock they had when it ends); "Execute" writes the comparison lists into
// the wizard's temporary list, which reaches the list file when the wizard finishes. Its page values persist in
// the section "EpochDialog" (scope 1), the keys of the diagram pages too.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "pipecomp/KxPipeComparisonPlots.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxComparePipesPage1;
class KxComparePipesPage3;
class KxComparePipesPage4;
class KxComparePipesPage5;
class KxComparePipesPage6;
class KxComparePipesPage7;
class KxComparePipesPage8;
class KxFeedback;
class KxNetSheetTarget;
class KxPipeComparison;
class KxProject;
class KxReports;

class KxComparePipesDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kCaption = 28950,
        kDefaultTitle = 28960,
    };

    /// The values of the diagram pages' keys, kept as read so that closing writes them back.
    struct DiagramKeys
    {
        QString planScale = QStringLiteral("1000");
        QString vectorScale = QStringLiteral("1");
        QString symbolSize = QStringLiteral("2.5");
        QString lengthText = QStringLiteral("0");
        QString lineScale = QStringLiteral("1000");
        QString heightScale = QStringLiteral("1");
        int logarithmic = 0;
        QString distanceScale = QStringLiteral("1");
        QString axisPlanScale = QStringLiteral("1000");
        QString axisVectorScale = QStringLiteral("1");
        QString axisLeft = QStringLiteral("-1.0");
        QString axisRight = QStringLiteral("1.0");
        QString axisSymbolSize = QStringLiteral("2.5");
        QString axisLengthText = QStringLiteral("0");
        int axisMode = 1;
        int axisDifference = 0;
    };

    /// The wizard over the open projects (the current one first) with its window; feedback, the report writer of
    /// the lists and the sheets of the diagrams null: the program's.
    static KxComparePipesDialog* Create(kxw::Wnd* parent, KxCoorBase* base, std::vector<KxProject*> projects,
                                        KxFeedback* feedback, KxReports* reports = nullptr,
                                        KxNetSheetTarget* sheets = nullptr);
    KxComparePipesDialog(kxw::Wnd* parent, KxCoorBase* base, std::vector<KxProject*> projects, KxFeedback* feedback,
                         KxReports* reports, KxNetSheetTarget* sheets = nullptr);
    ~KxComparePipesDialog() override;

    KxPipeComparison& Data() const { return *m_data; }
    KxFeedback& Feedback() const { return *m_feedback; }
    KxReports* Reports() const;
    /// The message of the id with the tag "DefoDlg" and the help id; the answer.
    std::int64_t Tell(unsigned helpId, unsigned textId, const QString& argument = QString(),
                      const QString& second = QString()) const;

    KxComparePipesPage1* ProjectsPage() const { return m_page1.get(); }
    KxComparePipesPage7* GeneralPage() const { return m_page7.get(); }
    KxComparePipesPage6* ResultPage() const { return m_page6.get(); }
    KxComparePipesPage3* VectorsPage() const { return m_page3.get(); }
    KxComparePipesPage8* SectionsPage() const { return m_page8.get(); }
    KxComparePipesPage4* LinesPage() const { return m_page4.get(); }
    KxComparePipesPage5* TimesPage() const { return m_page5.get(); }
    const DiagramKeys& GetDiagramKeys() const { return m_keys; }
    DiagramKeys& Keys() { return m_keys; }

    /// The lists of every point-table row for the report mask (3 plan, 4 height, 7 both), grouped (0 points,
    /// 1 projects), with progress from start by span through the feedback; 1 when written.
    int WriteLists(int mask, const QString& title, int grouping, double start, double span);
    /// The plot orders of the diagram pages.
    KxPipeComparisonPlots& Plots() { return m_plots; }
    /// Every ordered diagram onto new sheets with progress from start by span through the feedback; 1 when all were
    /// made or none was wanted.
    int DrawPlots(double start, double span);
    /// Shows the last sheet of the drawing document in the plan window.
    void ShowPlans();
    /// Shows the list file.
    void ShowResult();
    /// Hands the temporary lists to the list file, tells the task framework and destroys the window (once).
    void EndWizard();

    bool OnInitDialog() override;
    /// Enter: on the last page the wizard ends; on any other the active page's "&Next".
    void OnOK() override;
    /// On the Vectors and Time-Distance pages the caught point's row is selected; always 1.
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    /// The point of the index becomes the current project's active point and the task's marked point.
    void MarkPoint(std::int64_t index);
    /// On the Sections page alignments (an alignment index or the one nearest to a click), else points.
    unsigned Wanted() override;
    int CatchAxis(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    /// The Sections page's current corridor.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

protected:
    void PostNcDestroy() override;

private:
    void RegisterSettings();

    std::unique_ptr<KxPipeComparison> m_data;
    KxFeedback* m_feedback;
    KxReports* m_reports = nullptr;
    std::unique_ptr<KxComparePipesPage1> m_page1;
    std::unique_ptr<KxComparePipesPage7> m_page7;
    std::unique_ptr<KxComparePipesPage3> m_page3;
    std::unique_ptr<KxComparePipesPage8> m_page8;
    std::unique_ptr<KxComparePipesPage4> m_page4;
    std::unique_ptr<KxComparePipesPage5> m_page5;
    std::unique_ptr<KxComparePipesPage6> m_page6;
    DiagramKeys m_keys;
    KxPipeComparisonPlots m_plots;
    std::unique_ptr<KxNetSheetTarget> m_ownSheets;
    KxNetSheetTarget* m_sheets;
    bool m_ended = false;
};
