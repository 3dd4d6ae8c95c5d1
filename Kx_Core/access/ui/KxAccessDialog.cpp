// KxAccessDialog: the Access table sheet: its settings, the lists of the open database and the OK protocol.

#include "access/ui/KxAccessDialog.h"

#include "access/KxAccessFile.h"
#include "database/KxRecordset.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/ui/KxPageControls.h"
#include "utilities/KxFeedback.h"

#include <QSqlDriver>

namespace kxaccessdialog
{
constexpr int kSettingsScope = 2;

const QString& Module()
{
    static const QString module = QStringLiteral("Access");
    return module;
}
} // namespace kxaccessdialog

KXW_REGISTER_RESOURCES(KxAccessDialog)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), 6760, QStringLiteral("Access-Datenbank einlesen"));
    r.AddString(QStringLiteral(KXW_MODULE_NAME), 6761, QStringLiteral("Access-Datenbank schreiben"));
}

KxAccessDialog::KxAccessDialog(KxAccessDecision& decision, kxw::Wnd* parent)
    : KxPropertySheet(parent, kSessionId), m_decision(decision), m_page1(*this), m_page2(*this), m_page3(*this)
{
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
    // The order matters from here on: LoadSettings() resets all settings, so it must run before a
    // table is chosen, and ChooseTable() reads columns only for a table already listed in
    // m_tables.
    LoadSettings();
    m_path = decision.file ? decision.file->GetFileName() : QString();
    if (KxDatabase* database = Database()) database->GetDBTables(m_tables);
    // The first table is taken only when none is stored. A stored table that this database lacks
    // stays in the settings, but its column list is empty.
    ChooseTable(Settings().table.isEmpty() && !m_tables.isEmpty() ? m_tables.first() : Settings().table);
}

KxAccessDialog::~KxAccessDialog() = default;

KxDatabase* KxAccessDialog::Database() const
{
    // Null without a file or without a database; the callers test for it and then leave their
    // lists empty.
    return m_decision.file ? m_decision.file->GetDatabase() : nullptr;
}

/// Every value back to its default, then the stored ones.
void KxAccessDialog::LoadSettings()
{
    KxAccessSettings& s = Settings();
    // Keys without a stored value should not inherit what the decision held before; validVt, for
    // example, starts again from 1.
    s = KxAccessSettings();
    LoadINI(QStringLiteral("TABLENAME"), &s.table);
    LoadINI(QStringLiteral("COLUMNPROJECT"), &s.projectColumn);
    LoadINI(QStringLiteral("FIELDPROJ"), &s.projectRange);
    LoadINI(QStringLiteral("PROJECTNAME"), &s.projectName);
    LoadINI(QStringLiteral("WITHFIELDS"), &s.withFields);
    LoadINI(QStringLiteral("COLP"), &s.columnName);
    LoadINI(QStringLiteral("COLX"), &s.columnEast);
    LoadINI(QStringLiteral("COLY"), &s.columnNorth);
    LoadINI(QStringLiteral("COLZ"), &s.columnHeight);
    LoadINI(QStringLiteral("FIELDP"), &s.rangeName);
    LoadINI(QStringLiteral("VALIDHZ"), &s.validHz);
    LoadINI(QStringLiteral("VALIDVT"), &s.validVt);
    for (int i = 0; i < 9; ++i) {
        // The keys count from 1 and the arrays from 0: COL1 and FIELD1 are the object type code at
        // index 0, COL9 and FIELD9 the eighth attribute at index 8.
        LoadINI(QStringLiteral("COL%1").arg(i + 1), &s.columns[static_cast<std::size_t>(i)]);
        LoadINI(QStringLiteral("FIELD%1").arg(i + 1), &s.ranges[static_cast<std::size_t>(i)]);
    }
    LoadINI(kxaccessdialog::kSettingsScope, KxAccessSettings::Section());
}

void KxAccessDialog::ChooseTable(const QString& table)
{
    Settings().table = table;
    // Cleared before the test, so that a missing table or database does not leave the columns of
    // the previous table on offer.
    m_columns.clear();
    if (KxDatabase* database = Database(); database && m_tables.contains(table))
        database->GetDBColNames(table, m_columns);
}

QStringList KxAccessDialog::Projects() const
{
    QStringList projects;
    KxDatabase* database = Database();
    const KxAccessSettings& s = m_decision.settings;
    // The column must belong to the current table. After a change of table the settings can still
    // name a project column of the old one, which must not get into the query.
    if (!database || s.projectColumn.isEmpty() || !m_columns.contains(s.projectColumn)) return projects;
    const QSqlDriver* driver = database->GetDatabase().driver();
    if (!driver) return projects;
    int first = -1;
    int last = -1;
    const QStringList range = s.projectRange.split(QLatin1Char('-'));
    // IsValidRange() guarantees exactly two parts, which makes range[0] and range[1] valid to
    // read. If the test fails, first stays -1 and the values are listed uncut.
    if (s.withFields && !s.projectRange.isEmpty() && KxAccessSettings::IsValidRange(s.projectRange)) {
        first = range[0].trimmed().toInt();
        last = range[1].trimmed().toInt();
    }
    KxRecordset set(database);
    set.Open(KxRecordset::forwardOnly,
             QStringLiteral("SELECT DISTINCT ") + driver->escapeIdentifier(s.projectColumn, QSqlDriver::FieldName) +
                 QStringLiteral(" FROM ") + driver->escapeIdentifier(s.table, QSqlDriver::TableName));
    for (; !set.IsEOF(); set.MoveNext()) {
        QString value;
        set.GetFieldValue(0, value);
        // Ranges count from 1, mid() from 0: "3-5" becomes mid(2, 3) and cuts "AB123X" to "123". A
        // value shorter than the start of the range gives an empty entry.
        if (first > 0) value = value.mid(first - 1, last - first + 1);
        // DISTINCT compares whole column values, which can become equal once cut: with "1-2" both
        // "01A" and "01B" give "01".
        if (!projects.contains(value)) projects.append(value);
    }
    return projects;
}

void KxAccessDialog::ShowRanges()
{
    // Reads the flag from the settings, not from the check box, so a handler must store the box's
    // state before it calls this.
    const bool shown = m_decision.settings.withFields != 0;
    kxpages::ShowControl(m_page1, KxAccessPage1::kProjectRangeLabel, shown);
    kxpages::ShowControl(m_page1, KxAccessPage1::kProjectRange, shown);
    kxpages::ShowControl(m_page2, KxAccessPage2::kNameRangeLabel, shown);
    kxpages::ShowControl(m_page2, KxAccessPage2::kNameRange, shown);
    kxpages::ShowControl(m_page3, KxAccessPage3::kRangeHeading, shown);
    kxpages::ShowControl(m_page3, KxAccessPage3::kCodeRange, shown);
    // Relies on the ids of the eight attribute ranges being consecutive.
    for (int i = 0; i < 8; ++i)
        kxpages::ShowControl(m_page3, KxAccessPage3::kFirstAttributeRange + i, shown);
}

void KxAccessDialog::FillColumns(kxw::Wnd& page, int id, bool withEmpty, const QString& stored) const
{
    auto* list = dynamic_cast<kxw::ComboBox*>(page.GetDlgItem(id));
    if (!list) return;
    list->ResetContent();
    if (withEmpty) list->AddString(QString());
    for (const QString& column : m_columns)
        list->AddString(column);
    // If nothing matches, the list stays without a selection, and the page stores an empty column
    // when it is left.
    if (!stored.isEmpty()) list->SelectString(-1, stored);
}

QString KxAccessDialog::Selected(kxw::Wnd& page, int id)
{
    auto* list = dynamic_cast<kxw::ComboBox*>(page.GetDlgItem(id));
    const int index = list ? list->GetCurSel() : -1;
    // A missing list and a list without a selection both give an empty text, which Check() counts
    // as a missing column where one is required.
    return index >= 0 ? list->GetLBText(index) : QString();
}

bool KxAccessDialog::OnInitDialog()
{
    const bool result = KxPropertySheet::OnInitDialog();
    SetWindowText(m_decision.GetText());
    ResizeSheet(0);
    ShowButtons(1, 1, 0, 2, 1);
    return result;
}

/// The choices of the active page, the checks (a refusal keeps the sheet open), the settings saved.
void KxAccessDialog::OnOK()
{
    kxw::PropertyPage* page = GetActivePage();
    // The active page has not been left yet, so its choices are still in its controls. This call
    // brings them into the settings before the check; pages left earlier have already written
    // theirs.
    if (page && !page->OnKillActive()) return;
    if (const unsigned refusal = Settings().Check()) {
        // The result of Check() is itself the id of the message to show.
        KxFeedback::Default().Ask(kxaccessdialog::Module(), KxAccessDecision::kDialogId, 1085, 0, refusal);
        return;
    }
    // Reached only after the check has passed, so refused choices are not saved.
    SaveINI(1);
    KxPropertySheet::OnOK();
}

void KxCoreInstallAccessDialog()
{
    // The sheet lives only for this call, inside the lifetime of the decision it refers to. The
    // choices are already in the decision when DoModal() returns; the result only says whether
    // they were confirmed.
    KxDecisionDialogs::Install<KxAccessDecision>([](KxAccessDecision& decision) {
        KxAccessDialog sheet(decision, nullptr);
        return sheet.DoModal() == IDOK;
    });
}
