#pragma once
// KxAccessDialog: the Access table sheet, "Access-Datenbank einlesen" or "Access-Datenbank schreiben", with the pages
// "Allgemein" (KxAccessPage1), "Koordinaten" (KxAccessPage2) and "Attribute" (KxAccessPage3). It lists the tables,
// columns and project values of the file's open database, keeps the choices in section "AccessFileDialog" of the
// user's settings, checks them on OK (messages 6750 to 6753 keep it open) and answers the file's decision
// (KxAccessDecision) with them.
//
// The pages are made when first shown: each fills its lists from the sheet on activation and gives its choices back
// when it is left, so the sheet's settings hold the choices of every page seen.
//
// UI thread only.

#include "access/KxAccessDecision.h"
#include "access/ui/KxAccessPage1.h"
#include "access/ui/KxAccessPage2.h"
#include "access/ui/KxAccessPage3.h"
#include "framework/ui/KxPropertySheet.h"

#include <QStringList>

class KxDatabase;

class KxAccessDialog : public KxPropertySheet
{
public:
    /// The id of the sheet's modal session; its first page has the decision's dialog id 6760.
    static constexpr unsigned kSessionId = 6759;

    /// The sheet shows and answers `decision`, which must outlive it.
    KxAccessDialog(KxAccessDecision& decision, kxw::Wnd* parent);
    ~KxAccessDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;

    /// The choices so far (the pages write theirs when they are left).
    KxAccessSettings& Settings() { return m_decision.settings; }
    const QString& Path() const { return m_path; }
    const QStringList& Tables() const { return m_tables; }
    const QStringList& Columns() const { return m_columns; }
    /// Makes `table` the current one and reads its columns (none for a table the database lacks).
    void ChooseTable(const QString& table);
    /// The distinct values of the project column cut to its range, in the order the database delivers them.
    QStringList Projects() const;
    /// Shows or hides the range controls of every page made so far by the ranges flag.
    void ShowRanges();
    /// Fills a column list: an empty first entry when `withEmpty`, then the table's columns; selects `stored` by
    /// prefix (nothing when no entry begins with it).
    void FillColumns(kxw::Wnd& page, int id, bool withEmpty, const QString& stored) const;
    /// The selected entry of a list (empty when none).
    static QString Selected(kxw::Wnd& page, int id);

private:
    void LoadSettings();
    KxDatabase* Database() const;

    KxAccessDecision& m_decision;

public:
    KxAccessPage1 m_page1;
    KxAccessPage2 m_page2;
    KxAccessPage3 m_page3;

private:
    QString m_path;
    QStringList m_tables;
    QStringList m_columns;
};
