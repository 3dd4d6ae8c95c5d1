#pragma once
// KxSelBlattDialog: "Verbindung zu GEOgraf" (dialog 6150), shown each time a GEOgraf order is opened: the sheet and
// plot box to read ("ALLES": all; both disabled when writing) and the code table, one row per object code with the
// GEOgraf point type, level and catalogue and line type, level and catalogue, loaded from and saved to a "*.TAB"
// file (by default the data folder's "CodeArt.TAB"). A table the file lacks codes of is completed from the object
// types with running point types. OK hands the table to the order as its code map; a table changed since it was
// loaded or saved asks 6160 first. Size, column factor and table file are kept in section "GGSelBlattDialog". It
// answers the order file's decision (KxHhkParDecision).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "geograf/KxHhkCodeTable.h"
#include "geograf/KxHhkParDecision.h"

#include <memory>
#include <vector>

class KxListCtrl;

class KxSelBlattDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = KxHhkParDecision::kDialogId;
    enum : int
    {
        kSheet = 6151,
        kPlotBox = 6152,
        kList = 6153,
        kButtons = 6154,
        kLoad = 6155,
        kSave = 6156,
    };
    static constexpr unsigned kTitlesText = 6150;
    static constexpr unsigned kPromptsText = 6151;
    static constexpr unsigned kLoadTitleText = 6152;
    static constexpr unsigned kSaveTitleText = 6153;
    static constexpr unsigned kFilterText = 6154;
    static constexpr unsigned kAllText = 6156;
    static constexpr unsigned kChangedText = 6160;

    /// The dialog shows and edits `decision`, which must outlive it.
    KxSelBlattDialog(KxHhkParDecision& decision, kxw::Wnd* parent);
    ~KxSelBlattDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// Loads the table file into the list and the code map; 1 when it holds a row for every object type.
    int LoadCodeTable(const QString& path);
    /// Writes the list's rows to the file (appending with `append`); 1 when written.
    int SaveCodeTable(const QString& path, bool append);

    KXW_DECLARE_MAP();

private:
    void AddBands();
    void FillChoices();
    void CreateList();
    void AddRow(const KxHhkCodeRow& row);
    void CompleteFromObjectTypes();
    std::vector<KxHhkCodeRow> Rows() const;
    QMap<QString, QString> ListToMap() const;
    bool CheckCodeListSaved();
    void OnLoad();
    void OnSave();
    QString Choice(int id) const;

    KxHhkParDecision& m_decision;
    std::unique_ptr<KxListCtrl> m_pList;
    QMap<QString, QString> m_saved;
    QString m_path;
    int m_width = 0;
    int m_height = 0;
    double m_factor = 2.0;
};
