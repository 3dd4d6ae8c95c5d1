#pragma once
// KxCrossTplDialog: the cross references of the report templates, dialog 5290 "TPL Kreuzreferenzen":
// every template section that a command of the program menu uses (through the template map, a flat
// menu pairing command ids with section names), and for the selected section the menu paths of the
// commands that use it.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <cstdint>
#include <memory>

class KxListCtrl;
class KxReports;
class KxTplData;

namespace kxw
{
class Menu;
}

class KxCrossTplDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 5290;
    static constexpr int kSectionListId = 5282;
    static constexpr int kCommandListId = 5291;
    static constexpr int kCountTextId = 5292;

    KxCrossTplDialog(KxTplData* data, const kxw::Menu* programMenu, const kxw::Menu* templateMap,
                     kxw::Wnd* parent = nullptr);
    ~KxCrossTplDialog() override;

    /// Runs the dialog modally over the report writer's template store; -1 when the store cannot be made.
    static std::int64_t CrossReferences(KxReports& reports, const kxw::Menu& programMenu,
                                        const kxw::Menu& templateMap, kxw::Wnd* parent = nullptr);

    KxListCtrl* GetSectionList() const { return m_pSections.get(); }
    KxListCtrl* GetCommandList() const { return m_pCommands.get(); }
    /// The name of the section whose references are shown.
    const QString& GetShownName() const { return m_shownName; }

    KXW_DECLARE_MAP();

protected:
    bool OnInitDialog() override;

private:
    void FillSections();
    void ShowReferences(const QString& name);
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);

    KxTplData* m_pData = nullptr;
    const kxw::Menu* m_pMenu = nullptr;
    const kxw::Menu* m_pMap = nullptr;
    std::unique_ptr<KxListCtrl> m_pSections;
    std::unique_ptr<KxListCtrl> m_pCommands;
    QString m_shownName;
};
