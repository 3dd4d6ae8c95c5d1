#pragma once
// KxDeformaDialog: the wizard that compares the same survey points over several open projects, one epoch each, in
// one of two modes fixed at its creation. The deformation mode ("Deformation Analysis between Two Networks") owns a
// deformation analysis of the networks of exactly two projects: Projects, Analysis (both networks adjusted as free
// networks, equal accuracy, congruence, the displaced points) and Result. The comparison mode ("Comparison of
// Epochs") compares two or more projects point by point: Projects, General (compare mask and units) and Result.
// Between them the Vectors, Sections, Lines and Time-Distance pages choose the diagrams of the points, alignments and
// polylines.
// "Execute" on the Result page writes the lists into numbered temporary lists; closing the wizard joins them into
// the list file in number order.
//
// It runs as a modeless task over the current project and keeps every other open project locked while it lives.
// Every way it ends (Close, its cancel, its deletion with the program) deletes the analysis before the projects go,
// which takes back the second project's temporary coordinates unless "Retain displacements in the second project"
// was ticked for a successful analysis. Its values persist in the section "DeformaDialog".
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "deformation/KxCompareLists.h"
#include "deformation/ui/KxDeformaPage8.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class KxDeformaPage1;
class KxDeformaPage2;
class KxDeformaPage3;
class KxDeformaPage4;
class KxDeformaPage5;
class KxDeformaPage6;
class KxDeformaPage7;
class KxDeformaPage8;
class KxAxisReference;
class KxLineAxis;
class KxDeformation;
class KxEpochSet;
class KxFeedback;
class KxNetSheetTarget;
class KxNetwork;
class KxReports;

class KxDeformaDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kComparisonCaption = 28750,
        kDeformationCaption = 28751,
        kDefaultTitle = 28758,
    };
    /// The choice of the Vectors page: table rows, kinds, the scale denominators of the plan and of the vectors,
    /// symbol size and caption height (cm), the relative confidence ellipses.
    struct VectorSettings
    {
        std::vector<std::int64_t> rows;
        std::vector<int> kinds;
        double planScale = 1000;
        double vectorScale = 1;
        double symbolSize = 0.25;
        double textHeight = 0;
        bool ellipses = false;
    };
    /// The choice of the Sections page: the ticked alignments' candidates, the views (0 plan, 1 section), the scale
    /// denominators of the plan and of the vectors, symbol size and caption height (cm).
    struct SectionSettings
    {
        std::vector<KxDeformaPage8::Candidate> candidates;
        std::vector<int> kinds;
        double planScale = 1000;
        double vectorScale = 1;
        double symbolSize = 0.25;
        double textHeight = 0;
    };
    /// An alignment of the Sections page's choice with its corridor, serving the ticked rows of its candidate.
    struct SectionEntry
    {
        std::unique_ptr<KxLineAxis> axis;
        std::unique_ptr<KxAxisReference> reference;
    };
    /// The choice of the Lines page: polyline indices of the current project, kinds, the scale denominators along
    /// the line and of the changes.
    struct LineSettings
    {
        std::vector<std::int64_t> lines;
        std::vector<int> kinds;
        double longitudinalScale = 1000;
        double verticalScale = 1;
    };
    /// The choice of the Time-Distance page: table rows, kinds, a logarithmic time axis, the scale denominator of
    /// the changes.
    struct TimeDistSettings
    {
        std::vector<std::int64_t> rows;
        std::vector<int> kinds;
        bool logarithmic = false;
        double scale = 1;
    };
    /// The network of a project, or null.
    using NetworkOf = std::function<KxNetwork*(KxProject*)>;

    /// The wizard over the open projects (the current one first) with its window, deformation 1 or 0; networkOf
    /// finds a project's network; feedback and the report writer null: the program's.
    static KxDeformaDialog* Create(kxw::Wnd* parent, KxCoorBase* base, std::vector<KxProject*> projects,
                                   int deformation, NetworkOf networkOf, KxFeedback* feedback,
                                   KxReports* reports = nullptr);
    KxDeformaDialog(kxw::Wnd* parent, KxCoorBase* base, std::vector<KxProject*> projects, int deformation,
                    NetworkOf networkOf, KxFeedback* feedback, KxReports* reports);
    ~KxDeformaDialog() override;

    bool IsDeformation() const { return m_deformation != nullptr; }
    KxEpochSet& Epochs() const { return *m_epochs; }
    KxDeformation* Deformation() const { return m_deformation.get(); }
    KxFeedback& Feedback() const { return *m_feedback; }
    KxReports* Reports() const;
    KxNetwork* NetworkOfProject(KxProject* project) const { return m_networkOf ? m_networkOf(project) : nullptr; }
    /// The message of the id with the tag "DefoDlg", help id and picture 1085; the answer.
    std::int64_t Tell(unsigned helpId, unsigned textId, const QString& argument = QString(),
                      const QString& second = QString()) const;

    KxDeformaPage1* ProjectsPage() const { return m_page1.get(); }
    KxDeformaPage2* AnalysisPage() const { return m_page2.get(); }
    KxDeformaPage7* GeneralPage() const { return m_page7.get(); }
    KxDeformaPage3* VectorsPage() const { return m_page3.get(); }
    KxDeformaPage8* SectionsPage() const { return m_page8.get(); }
    KxDeformaPage4* LinesPage() const { return m_page4.get(); }
    KxDeformaPage5* TimeDistPage() const { return m_page5.get(); }
    KxDeformaPage6* ResultPage() const { return m_page6.get(); }

    /// The mask compared: in deformation mode that of the networks' kind (4 vertical, 3 plan, 7 spatial), else the
    /// General page's.
    int GetCompareMask() const;
    void SetUnits(const KxCompareLists::Units& units) { m_units = units; }
    const KxCompareLists::Units& GetUnits() const { return m_units; }
    /// The diagram choices of the pages; each clears the diagrams-made flag. 1 when stored.
    int SetVectorSettings(VectorSettings settings);
    /// Also builds the alignment references of the ticked alignments (each with its ticked rows) anew.
    int SetSectionSettings(SectionSettings settings);
    const SectionSettings& GetSectionSettings() const { return m_sections; }
    const std::vector<SectionEntry>& GetSectionEntries() const { return m_sectionEntries; }
    int SetLineSettings(LineSettings settings);
    int SetTimeDistSettings(TimeDistSettings settings);
    const LineSettings& GetLineSettings() const { return m_lines; }
    const VectorSettings& GetVectorSettings() const { return m_vectors; }
    const TimeDistSettings& GetTimeDistSettings() const { return m_timeDist; }
    /// Where the diagrams go (null: the program's drawing document; not owned).
    void SetSheetTarget(KxNetSheetTarget* sheets) { m_sheets = sheets; }
    KxNetSheetTarget& Sheets() const;
    /// The chosen diagrams on new sheets, with progress from start by span through progress (may be null): the
    /// vector diagrams of every chosen kind, the alignment vector plans of every chosen view and alignment, the line
    /// diagrams of every chosen polyline and component, then the time-distance diagrams of every chosen kind, each
    /// family with its share of the span by its number of diagrams. 0 when a sheet failed or the run was stopped.
    int CreateDiagrams(KxFeedback* progress, double start, double span);
    int CreateVectorDiagrams(KxFeedback* progress, double start, double span);
    int CreateAxisVectorPlans(KxFeedback* progress, double start, double span);
    int CreateLineDiagrams(KxFeedback* progress, double start, double span);
    int CreateTimeDistDiagrams(KxFeedback* progress, double start, double span);
    /// Whether a diagram writer made a sheet.
    int HasDiagrams() const { return m_diagramsMade; }
    /// The relative confidence ellipse of the row's point in the deformation analysis' own network: semi-axes (m)
    /// and bearing of the major axis (gon); false outside an analysis or without a plan ellipse of the point.
    bool GetPointEllipse(std::int64_t row, double& major, double& minor, double& bearing) const;

    /// The lists of every matched row for the mask's bits with the title, grouped (0 points, 1 projects), with
    /// progress from start by span through progress; 1 when written.
    int WriteLists(int mask, const QString& title, int grouping, KxFeedback* progress, double start, double span);
    /// Shows the list file.
    void ShowResult();
    /// Joins the temporary lists into the list file, tells the task framework and destroys the window.
    void EndWizard();

    bool OnInitDialog() override;
    /// Enter: on the last page the wizard closes; on any other the active page's "&Next".
    void OnOK() override;
    /// A point clicked in the view: to the Analysis page's reference point dialog, or the row of the point on the
    /// Vectors and Time-Distance pages, while each is shown.
    int CatchPoint(std::int64_t index) override;
    /// The point of the current project made its active item and the wizard's marked point; the view redrawn.
    void ShowPoint(std::int64_t index);
    /// The polyline of the current project made its active item; the view redrawn.
    void ShowLine(std::int64_t line);
    using KxTaskDialog::CatchPoint;
    /// A polyline clicked in the view, or the nearest one to a left-button press, for the Lines page (the nearest
    /// alignment for the Sections page).
    int CatchLine(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    /// An alignment clicked in the view, for the Sections page.
    int CatchAxis(std::int64_t index) override;
    /// Alignments on the Sections page, polylines on the Lines page, points elsewhere.
    unsigned Wanted() override;
    /// The current corridor while the Sections page is shown.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

protected:
    /// Saves the settings; the analysis ends (the second project given back unless retained) and the projects are
    /// free before the host deletes the wizard.
    void PostNcDestroy() override;

private:
    void RegisterSettings();
    void ReleaseProjects();

    std::unique_ptr<KxEpochSet> m_epochs;
    KxFeedback* m_feedback;
    KxReports* m_reports = nullptr;
    NetworkOf m_networkOf;
    /// The open projects without a network in deformation mode, locked as well, with the lock they had.
    std::vector<std::pair<KxProject*, int>> m_outsiders;
    std::unique_ptr<KxDeformation> m_deformation;
    std::unique_ptr<KxDeformaPage1> m_page1;
    std::unique_ptr<KxDeformaPage2> m_page2;
    std::unique_ptr<KxDeformaPage7> m_page7;
    std::unique_ptr<KxDeformaPage3> m_page3;
    std::unique_ptr<KxDeformaPage8> m_page8;
    std::unique_ptr<KxDeformaPage4> m_page4;
    std::unique_ptr<KxDeformaPage5> m_page5;
    std::unique_ptr<KxDeformaPage6> m_page6;
    KxCompareLists::Units m_units{0, 0, 6};
    VectorSettings m_vectors;
    SectionSettings m_sections;
    std::vector<SectionEntry> m_sectionEntries;
    LineSettings m_lines;
    TimeDistSettings m_timeDist;
    KxNetSheetTarget* m_sheets = nullptr;
    int m_diagramsMade = 0;
    bool m_ended = false;
};
