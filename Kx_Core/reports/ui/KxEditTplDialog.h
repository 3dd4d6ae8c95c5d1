#pragma once
// KxEditTplDialog: the template editor, dialog 5280 "Listen-Vorlage bearbeiten". It finds the report
// template sections used by a menu command, shows from which locations of the file chain (standard,
// global, regional, local "ORTELA.TPL") they come, lets the user choose the location that is used,
// and edits a section in a text window (KxTplView).
//
// It works on two menus that the caller loads: the program menu (submenus and commands the user knows)
// and the template map, a flat menu whose items pair a command id with a section name. The tree shows
// the submenus and commands of the program menu that use sections (and a folder "Benutzer-definiert"
// with the "User." sections, numbered 99999 and up); the list shows the sections of the selected
// command; the radios "&Lokal", "&Regional", "&Global", "&Standard" (ids 5287 to 5284: the radio of
// scope s has the id 5284 + s) the location of the selected section.
//
// An edited standard section is stored into a location the user chooses (only writable locations that
// hold no section of that name yet are offered); closing the editor makes location choices lasting
// (KxData::MakeVisibilityPersistent), writes the changed files of the chain and resets the loaded
// templates, so that the next list uses the edited sections. Sections that the standard file does not
// know stay in their files (KxTplData keeps them).
//
// The rules that need no window (menu walks, texts of the views, storing edited lines) are static
// members in KxEditTplDialogRules.cpp.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class KxDataSet;
class KxListCtrl;
class KxReports;
class KxTplData;
class KxTplSection;
namespace kxw
{
class Menu;
class TreeCtrl;
} // namespace kxw

class KxEditTplDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 5280;
    static constexpr int kTreeId = 5281;
    static constexpr int kListId = 5282;
    static constexpr int kGroupId = 5283;
    /// Radio of scope s: kScopeRadio + s (5284 "&Standard" ... 5287 "&Lokal").
    static constexpr int kScopeRadio = 5284;
    static constexpr int kShowAllId = 5288;
    static constexpr int kEditId = 5289;
    /// Tree number of the folder of user sections (no command).
    static constexpr std::int64_t kNoCommand = 0;

    KxEditTplDialog(KxTplData* data, const kxw::Menu* programMenu, const kxw::Menu* templateMap,
                    kxw::Wnd* parent = nullptr);
    ~KxEditTplDialog() override;

    /// Runs the editor modally over the report writer's template store; -1 when the store cannot be made.
    static std::int64_t EditTemplate(KxReports& reports, const kxw::Menu& programMenu, const kxw::Menu& templateMap,
                                     kxw::Wnd* parent = nullptr);

    /// The command id of the selected tree node (0: none or a folder).
    std::int64_t GetSelectedCommand() const { return m_selectedCommand; }
    /// The section selected in the list with its scope, or null.
    KxDataSet* GetCurrentSet() const { return m_pCurrent; }
    kxw::TreeCtrl* GetTree() const { return m_pTree.get(); }
    KxListCtrl* GetList() const { return m_pList.get(); }

    /// Takes the lines of the section editor into the current section: a standard section is first
    /// copied into the location the user chooses (message 5286). False when nothing was stored (no
    /// current section, or the user cancelled the question): the editor stays open.
    bool StoreEditedLines(const QStringList& lines);

    // ---- rules (no window) -----------------------------------------------------------------------------

    /// The text of a menu item without '&' and its accelerator part.
    static QString MenuText(const kxw::Menu& menu, int position);
    /// The menu texts leading to the command and its own, without '&', joined with " / "; empty when the
    /// menu does not hold it.
    static QString MenuPath(const kxw::Menu& menu, unsigned id);
    /// The distinct non-zero command ids of the menu, depth first in menu order.
    static std::vector<unsigned> CommandIds(const kxw::Menu& menu);
    /// The section names that the template map pairs with the command, in map order.
    static QStringList SectionsOfCommand(const kxw::Menu& templateMap, unsigned id);
    /// The distinct command ids that the template map pairs with the section name, in map order.
    static std::vector<unsigned> CommandsOfSection(const kxw::Menu& templateMap, const QString& name);
    /// "[name]" with "=" and the alias when there is one.
    static QString HeaderLine(const KxTplSection& section);
    /// The text of the section editor: "[Alias=alias]" when there is an alias, then the lines; CR LF.
    static QString EditText(const KxTplSection& section);
    /// The edited lines into the section: a first line "[Alias=...]" (at least 9 characters) sets the
    /// alias (text after its first '=', trailing blanks and ']' removed); every other line that is empty
    /// or does not begin with '[' is kept, in order.
    static void SetEditedLines(KxTplSection& section, const QStringList& lines);

    KXW_DECLARE_MAP();

protected:
    bool OnInitDialog() override;
    /// "Schließen": remembers the selection, makes location choices lasting (staying open when the
    /// user cancels there) and saves the changed template files.
    void OnCancel() override;

private:
    struct Row
    {
        QString name;
        KxDataSet* set = nullptr;
    };

    /// The tree's images: the application's image 5242 in the size of its resolution.
    void SetTreeImages();
    void FillTree();
    void AddMenuNodes(const kxw::Menu& menu, void* parent);
    bool HoldsMappedCommand(const kxw::Menu& menu) const;
    void AddUserSections();
    void PrepareRadios();
    void FillList();
    void SelectRow(int row);
    void SelectName(const QString& name);
    void UpdateButtons();
    void ShowMissing(const QString& name);
    QString CurrentName() const;
    KxTplSection* CurrentSection() const;
    /// The writable location (scope 3, 2 or 1) the user chooses for an edited standard section; -1 when
    /// cancelled.
    int AskStoreScope(const QString& name);

    bool OnTreeSelChanged();
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnScopeRadio(unsigned id);
    void OnShowAll();
    void OnEdit();

    KxTplData* m_pData = nullptr;
    const kxw::Menu* m_pMenu = nullptr;
    const kxw::Menu* m_pMap = nullptr;
    std::unique_ptr<kxw::TreeCtrl> m_pTree;
    std::unique_ptr<KxListCtrl> m_pList;
    std::vector<Row> m_rows;
    std::int64_t m_selectedCommand = 0;
    KxDataSet* m_pCurrent = nullptr;
    qint64 m_nTreeItem = 0;
    qint64 m_nListItem = 0;
    bool m_bListItemPending = true;
};
