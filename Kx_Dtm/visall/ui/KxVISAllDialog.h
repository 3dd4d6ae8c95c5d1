#pragma once
// KxVISAllDialog (dialog 18500), "Export nach VIS-All": the modeless task that sends the project's points, polylines,
// buildings and terrain model to VIS-All. A row per kind with its check box, its settings button and its summary;
// the target ("Neues Dokument", "Bestehendes Dokument" while VIS-All has a document open); "&Optionen..." for the
// mapping of the object types. "OK" runs one export (KxVisAllRun) with the status line and the progress bar of the
// dialog and ends the task. Offered only while a VIS-All provider is registered (Run answers not available else).

#include "api/ui/KxTaskDialog.h"
#include "visall/KxVisAllMapping.h"

#include <QString>
#include <QStringList>

#include <memory>

class KxDtmFacade;
class KxFeedback;
class KxProject;
class KxTaskCall;
class KxVisAllProvider;

class KxVISAllDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 18500;
    enum : int
    {
        kTarget = 18506,
        kStatus = 18507,
        kProgress = 18508,
        kDtmCheck = 18511,
        kDtmButton = 18512,
        kDtmLabel = 18513,
        kLinesCheck = 18514,
        kLinesButton = 18515,
        kLinesLabel = 18516,
        kPointsCheck = 18517,
        kPointsButton = 18518,
        kPointsLabel = 18519,
        kOptionsButton = 18546,
        kBuildingsCheck = 18571,
        kBuildingsButton = 18572,
        kBuildingsLabel = 18573,
    };
    enum Texts : unsigned
    {
        kNewDocument = 18509,
        kOpenDocument = 18510,
        kLinesSummary = 18554,
        kPointsSummary = 18555,
        kBuildingsSummary = 18583,
    };

    /// The task on the project and its terrain model through the provider; feedback: where the run's questions and
    /// error lines go (the program's when null).
    KxVISAllDialog(kxw::Wnd* parent, KxProject& project, KxDtmFacade& dtm, KxVisAllProvider& provider,
                   KxFeedback* feedback = nullptr);
    ~KxVISAllDialog() override;

    /// The dialog of the task call, or null with the call marked not available when no provider is registered.
    static KxTaskDialog* Run(KxTaskCall& call, KxDtmFacade& dtm);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// Sets the progress bar, then asks whether the user stopped.
    int ShowProcess(double percent) override;
    using KxTaskDialog::ShowProcess;
    void SetStatus(const QString& text);

    void OnDtmCheck();
    void OnPointsCheck();
    void OnLinesCheck();
    void OnBuildingsCheck();
    void OnDtmOptions();
    void OnPointsOptions();
    void OnLinesOptions();
    void OnBuildingsOptions();
    void OnOptions();

    const QString& GetQuestion() const { return m_question; }
    const QStringList& GetPointSelection() const { return m_pointSelection; }
    const QStringList& GetLineSelection() const { return m_lineSelection; }
    const QString& GetBuildingSettings() const { return m_buildingSettings; }

private:
    void LoadMapping();
    void LoadSummaries();
    void EnableRow(int check, int button, int label, bool enabled, int ticked);
    KxFeedback& Feedback() const;

    KxProject& m_project;
    KxDtmFacade& m_dtm;
    KxVisAllProvider& m_provider;
    KxFeedback* m_feedback = nullptr;
    std::unique_ptr<KxVisAllMapping> m_mapping;
    int m_dtmCheck = 0;
    int m_pointsCheck = 0;
    int m_linesCheck = 0;
    int m_buildingsCheck = 0;
    int m_contours = 0;
    int m_triangles = 0;
    int m_breaklines = 0;
    int m_areas = 0;
    QString m_question;
    QString m_pointsSummary;
    QString m_linesSummary;
    QString m_dtmSummary;
    QString m_buildingsSummary;
    QString m_buildingSettings;
    QStringList m_pointSelection;
    QStringList m_lineSelection;
    QStringList m_areaCodes;
    bool m_hasAreaCodes = false;

    KXW_DECLARE_MAP();
};
