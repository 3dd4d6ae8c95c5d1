#pragma once
// KxSyntaxKeywordsDialog: the keyword editor of a syntax method (dialog 2950 "Schlüsselwörter"). It edits the
// method's keyword list and keyword-colour list in place on OK (Cancel changes nothing). Each row is
// "keyword TAB colour", its key the keyword's slot; a colour of -1 means the method's keyword colour. Rows keep
// their slots when others are deleted, so the lists keep the order in which the keywords were entered whatever
// order the list shows. UI thread only.

#include "framework/ui/KxDialog.h"

#include <QStringList>
#include <memory>
#include <vector>

class KxListCtrl;

class KxSyntaxKeywordsDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 2950;
    static constexpr int kList = 2903;
    static constexpr int kAdd = 2955;
    static constexpr int kChange = 2956;
    static constexpr int kDelete = 2957;
    static constexpr int kStandard = 2958;

    KxSyntaxKeywordsDialog(QStringList& keywords, std::vector<int>& colors, kxw::Wnd* parent);
    ~KxSyntaxKeywordsDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;

    KxListCtrl* GetList() const { return m_pList.get(); }
    /// "&Hinzufügen...", "&Ändern...", "&Löschen", "&Standardfarbe".
    void OnAdd();
    void OnChange();
    void OnDelete();
    void OnStandard();

    KXW_DECLARE_MAP();

private:
    /// The one-line input for the keyword of a row; the typed text, or null on cancel.
    bool AskKeyword(int row, QString& text);

    QStringList& m_Keywords;
    std::vector<int>& m_Colors;
    std::unique_ptr<KxListCtrl> m_pList;
};
