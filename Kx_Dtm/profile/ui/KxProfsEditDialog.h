#pragma once
// KxProfsEditDialog (template 17340), "Profile bearbeiten": the modeless task with which the user manages all
// profiles of a project. The check-box tree (KxProfilesTree) in place of control 17340 shows them by alignment and
// type; beside it the group box 17347 names the alignment of the selection, the text 17345 describes it, and the
// buttons copy (17341), edit or enter (17342, through KxProfEditDialog), list (17343) and delete (17344) the
// selection, or list (17350) and delete (17351) the checked profiles. Left clicks in the project view pick the
// nearest alignment and then the nearest profile.
//
// Everything the dialog changes is one undo group of the project, opened by the constructor: "&Übernehmen" closes
// it, cancelling takes it back (also the empty profiles that opening removed). Settings: section
// "ProfsEditDialog" with WIDTH and HEIGHT (pixels), saved on "&Übernehmen". UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <cstdint>
#include <memory>

class KxProfile;
class KxProfilesFacade;
class KxProfilesTree;
class QTreeWidgetItem;

class KxProfsEditDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 17340;
    static constexpr int kTree = 17340;
    static constexpr int kCopy = 17341;
    static constexpr int kEdit = 17342;
    static constexpr int kReport = 17343;
    static constexpr int kDelete = 17344;
    static constexpr int kInfo = 17345;
    static constexpr int kAxisBox = 17347;
    static constexpr int kBandLeft = 17348;
    static constexpr int kBandRight = 17349;
    static constexpr int kListChecked = 17350;
    static constexpr int kDeleteChecked = 17351;

    /// The task over the profiles of the project, hosted by the parent; index: the profile to select, or -1.
    KxProfsEditDialog(KxCoorBase* base, kxw::Wnd* parent, std::int64_t index);
    ~KxProfsEditDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int CatchProf(std::int64_t index) override;
    /// A left click (flags 1) selects the nearest alignment's entry, then the nearest profile; 1 when one was taken.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;

    KxProfilesTree* GetTree() const { return m_pTree.get(); }
    std::int64_t GetSelectedIndex() const { return m_nSelected; }
    /// 0 an alignment or a group, 1 a profile, 2 a "Neu" entry.
    int GetSelectionKind() const { return m_nSelKind; }
    /// 0 alignment, 1 detail points, 2 longitudinal profiles, 3 cross sections.
    unsigned GetSelectionType() const { return m_nSelType; }
    /// Who is asked and told (the dialog itself unless a test sets another; not owned).
    void SetFeedback(KxFeedback& feedback);

    KXW_DECLARE_MAP();

private:
    void RemoveEmptyProfiles();
    void OnTreeSelChanged();
    void OnCopyProfile();
    void OnEditProfile();
    void OnReport();
    void OnListChecked();
    void OnDelete();
    void OnDeleteChecked();
    void ListProfiles(bool checked);
    void DeleteItems(QTreeWidgetItem* start, bool all);
    void RefreshTree(std::int64_t index);
    void UpdateItemInfo();
    void ShowProfileInfo(const KxProfile& profile);
    void ShowCounts(QTreeWidgetItem* item);
    void UpdateButtons();
    void UpdateCountButtons(std::int64_t count);
    void ActivateAxisByName(const QString& name);
    std::unique_ptr<KxProfile> CopyCrossSection(const KxProfile& profile);
    std::unique_ptr<KxProfile> CopyLongitudinalProfile(const KxProfile& profile);
    /// Asks for the new station or offset until it is free (or cancelled): the value, false on cancel.
    bool AskFreeValue(const KxProfile& profile, unsigned type, double& value);
    /// Marks the profile's middle in the view.
    void MarkProfile(KxProfile& profile);
    void CloseGroup();
    /// Runs the change with the project's edit lock released, restoring it afterwards.
    template <typename F> void Unlocked(F&& change);

    KxProfilesFacade* m_pProfiles = nullptr;
    std::unique_ptr<KxProfilesTree> m_pTree;
    std::int64_t m_nSelected = -1;
    int m_nSelKind = 0;
    unsigned m_nSelType = 0;
    bool m_bGroupClosed = false;
    int m_nWidth = 0;
    int m_nHeight = 0;
    KxDialogFeedback m_feedback{this};
    KxFeedback* m_pFeedback = nullptr;
};
