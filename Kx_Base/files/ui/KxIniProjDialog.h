#pragma once
// KxIniProjDialog (dialog 1320 "Persistenz"): the settings viewer. It lists the sections of the
// project-settings list as they stand in the four settings files, shows the text of the chosen file's
// version read-only (in the suite's editor control, KxEditCtrl in place of item 1322), tells by its enabled scope
// buttons in which files the section exists, offers the storage-place menu of KxData::EditLocation on a right click of
// a scope button (copy or delete that version), and searches a text across the sections.
//
// ShowSections opens it modally over the application's settings files; saving happens when it closes.

#include "files/ui/KxConfigDialog.h"

#include <QString>
#include <cstdint>
#include <memory>

class KxCfgSection;
class KxEditCtrl;
class KxPersistence;

class KxIniProjDialog : public KxConfigDialog
{
public:
    static constexpr unsigned kTemplateId = 1320;

    explicit KxIniProjDialog(KxConfigData* store, kxw::Wnd* parent = nullptr);
    ~KxIniProjDialog() override;

    /// Runs the viewer over the settings files of `persist` (a store without collection). 0 when the
    /// files are not known.
    static int ShowSections(KxPersistence& persist, kxw::Wnd* parent = nullptr);

    /// The read-only editor of the section text (null before the dialog's window is made).
    KxEditCtrl* GetEditor() const { return m_pEditor.get(); }

    bool OnInitDialog() override;
    bool PreTranslateMessage(kxw::Msg& msg) override;

    KXW_DECLARE_MAP();

protected:
    void ShowSectionText() override;

private:
    bool CreateEditor();
    void FillList();
    void OnSelect();
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// The storage-place menu of the scope button; 1 when it may have changed the store.
    int EditLocationOf(int scope, const QPoint& at);
    void OnSearch();
    /// Asks for the search text; empty when the user cancelled.
    QString AskSearchText();
    const KxCfgSection* SectionOfRow(int row) const;
    void SelectMatch(int row, int64_t line, int column, qsizetype length);

    std::unique_ptr<KxEditCtrl> m_pEditor;
    QString m_strLastSearch;
    int m_nStartRow = 0;
    int m_nStopRow = 0;
    int64_t m_nLine = 0;
    int m_nColumn = 0;
};
