#pragma once
// KxProfExpoEWAWIDialog (template 17110, "Profile in EWAWI+ speichern"): the EWAWI+ export (code 121, export
// only). The list of the open projects that have cross sections (checked; column 1 their horizon identifier 0 to
// 7, editable in place, proposed in document order from 00), the water-body code (17112), the attribute columns of
// survey date, profile kind, remark and image names (17115, 17117, 17119, 17121, each 1 to MAXATT, all different),
// and for the single points and polylines the project (17124), the name mask (17126) and the alignment of the
// stations (17001). OK checks the choices (messages 17112 to 17115, the dialog stays open) and writes the STA, PRO
// and EPL files beside the chosen path (KxProfEwawiFile, which asks before replacing existing ones). Settings in
// section "ProfExpoEWAWIDialog": WATERID, ATTDATE, ATTPRFTYPE, ATTNOTE, ATTIMAGES, PTMASK.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"

#include <QString>

#include <memory>
#include <vector>

class KxFeedback;
class KxListCtrl;
class KxProfilesFacade;
class KxProject;

class KxProfExpoEWAWIDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 17110;
    static constexpr int kPathText = 17023;
    static constexpr int kProjectList = 17022;
    static constexpr int kWaterId = 17112;
    static constexpr int kAttDate = 17115;
    static constexpr int kAttType = 17117;
    static constexpr int kAttNote = 17119;
    static constexpr int kAttImages = 17121;
    static constexpr int kPointProject = 17124;
    static constexpr int kMask = 17126;
    static constexpr int kAxisList = 17001;
    /// "Projekt       |Horizont", the list's column titles, and "|Horizontkennung", its edit prompt.
    static constexpr unsigned kListTitles = 17110;
    static constexpr unsigned kListPrompts = 17111;

    KxProfExpoEWAWIDialog(KxProfilesFacade& profiles, const QString& path, int openMode, kxw::Wnd* parent = nullptr);
    ~KxProfExpoEWAWIDialog() override;

    /// Who is asked and told (null: the dialog's own feedback). Not owned.
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback ? feedback : &m_ownFeedback; }
    /// The project list (after OnInitDialog), for tests.
    KxListCtrl* GetProjectList() const { return m_pList.get(); }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void FillProjects();
    void FillPointProjects();
    void OnProjectChanged();
    void Enable(int id, bool on);
    /// The checked rows' horizons; false (message shown, row selected) when one is not valid or repeated.
    bool TakeHorizons(std::vector<std::pair<int, KxProject*>>& horizons);
    bool CheckColumns();

    KxProfilesFacade& m_profiles;
    QString m_path;
    int m_openMode;
    KxDialogFeedback m_ownFeedback{this};
    KxFeedback* m_pFeedback = &m_ownFeedback;
    std::unique_ptr<KxListCtrl> m_pList;
    std::vector<KxProject*> m_projects;
    QString m_waterId;
    int m_attDate = 1;
    int m_attType = 2;
    int m_attNote = 3;
    int m_attImages = 4;
    QString m_mask;
};
