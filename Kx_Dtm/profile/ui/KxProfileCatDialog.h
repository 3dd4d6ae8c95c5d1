#pragma once
// KxProfileCatDialog (template 17850), "Regelprofil laden" / "Regelprofil speichern": the user picks a standard
// profile of the catalogue (KxProfileCat, a fresh reading of its files) or names a profile that is being saved and
// chooses where it is kept. The list in place of 17851 holds the standard profiles (loading: the active ones of all
// scopes; saving: those of the chosen scope), the preview 17857 shows the selected one, the radios 17855 "&Lokal",
// 17854 "&Regional" and 17853 "&Global" the scope (radio index 3 - scope; a right click offers the catalogue's
// location menu), the edit 17859 the name (read-only when loading). OK writes the catalogue back to the scopes that
// hold its data sets; a scope that cannot be written and a failed write keep the dialog open with the edit.
// Settings: section "KxProfileCatDialog", "WIDTH" and "HEIGHT". Installs itself as the catalogue's dialogs
// (KxProfileCatChoice) when it registers.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"

#include <QString>

#include <memory>

class KxDataSet;
class KxFeedback;
class KxListCtrl;
class KxProfile;
class KxProfileCat;
class QPainter;

class KxProfileCatDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 17850;
    static constexpr int kList = 17851;
    static constexpr int kGroup = 17852;
    /// The radio of scope s has the id kScopeBase + s.
    static constexpr int kScopeBase = 17852;
    static constexpr int kGlobal = 17853;
    static constexpr int kRegional = 17854;
    static constexpr int kLocal = 17855;
    static constexpr int kPreview = 17857;
    static constexpr int kLabel = 17858;
    static constexpr int kName = 17859;
    /// The messages of an unnamed and of a lost standard profile.
    static constexpr unsigned kNoNameText = 17853;
    static constexpr unsigned kLostText = 17854;

    /// Loading, with the standard profile of the name (may be empty) selected.
    KxProfileCatDialog(kxw::Wnd* parent, const QString& name);
    /// Saving the profile (the catalogue takes it when the dialog opens).
    KxProfileCatDialog(kxw::Wnd* parent, std::unique_ptr<KxProfile> profile);
    ~KxProfileCatDialog() override;

    /// Who is asked and told, also by the catalogue (null: the dialog's own feedback). Not owned.
    void SetFeedback(KxFeedback* feedback);
    KxProfileCat& GetCatalog() { return *m_pCat; }
    bool IsSaving() const { return m_saving; }
    /// After OK when loading: the copy (the caller's) of the chosen standard profile.
    std::unique_ptr<KxProfile> TakeSelectedProfile() { return std::move(m_pResult); }
    /// The data set shown in the preview, and the one being saved (null when none).
    const KxDataSet* GetSelected() const { return m_pSelected; }
    const KxDataSet* GetToStore() const { return m_pStore; }
    /// The list of the standard profiles (null before the dialog opens).
    KxListCtrl* GetList() const { return m_pList.get(); }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    bool PreTranslateMessage(kxw::Msg& msg) override;
    /// Paints the preview of the selected standard profile into its rectangle.
    void PaintPreview(QPainter& painter);

    KXW_DECLARE_MAP();

private:
    void InitSize();
    void InitList();
    void MarkRadios();
    void AddProfileToStore();
    void FillList(int scope);
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void SelectionChanged();
    void EnableRadios(int mask);
    void CheckScope(int scope);
    void OnGlobal();
    void OnRegional();
    void OnLocal();
    void ScopeClicked(int scope);
    int ScopeAt(const QPoint& global) const;
    bool SaveChosen();
    bool LoadChosen();
    void SaveSettings();
    QRect PreviewRect() const;
    KxDataSet* SetOfRow(int row);

    KxDialogFeedback m_ownFeedback{this};
    KxFeedback* m_pFeedback = &m_ownFeedback;
    bool m_saving = false;
    std::unique_ptr<KxProfileCat> m_pCat;
    std::unique_ptr<KxProfile> m_pToSave;
    std::unique_ptr<KxProfile> m_pResult;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<QObject> m_pEvents;
    KxDataSet* m_pSelected = nullptr;
    KxDataSet* m_pStore = nullptr;
    QString m_name;
    int m_scopeIndex = 0;
    int m_width = 0;
    int m_height = 0;
    qint64 m_lastPress = -1;
};
