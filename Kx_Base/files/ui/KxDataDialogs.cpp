// KxData: the two small user interfaces of a store, the new-data-set dialog and the storage-place menu.

#include "files/KxData.h"

#include "files/ui/KxNewDataDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxIds.h"
#include "platform/KxMenu.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxStrings.h"

namespace
{
const QString kModuleDataDialogs = QStringLiteral("Data");
constexpr unsigned kHelpIdDataDialogs = KxNewDataDialog::kTemplateId;
constexpr int kCopyCommand = 1000;   ///< + target scope
constexpr int kDeleteCommand = 1005;
constexpr int kCancelCommand = 1006;

/// QueryBox with the two buttons "&Ja|&Nein"; true for "&Ja".
bool AskYes(unsigned textId, const QString& text)
{
    return QueryBox(kModuleDataDialogs, kHelpIdDataDialogs, 1085, 0, kxframework::Text(textId, text)) == 1;
}
} // namespace

std::unique_ptr<KxDataSet> KxData::QueryNewDataSet(const QString& caption, const QString& name, int scope,
                                                   NameFilter filter, const QStringList* reserved, kxw::Wnd* parent)
{
    KxNewDataDialog dialog(this, caption, filter, parent);
    dialog.m_strName = name;
    if (scope >= 0)
        dialog.m_nScope = scope;
    dialog.m_pReserved = reserved;
    if (dialog.DoModal() != IDOK)
        return nullptr;
    return std::make_unique<KxDataSet>(dialog.m_strName, dialog.m_nScope, 0, nullptr, this);
}

int KxData::EditLocation(const QString& name, int scope, const QPoint& point, kxw::Wnd* parent,
                         const QString& scopeNames, int allowDelete)
{
    const QString names = !scopeNames.isEmpty()
                              ? scopeNames
                              : kxframework::Text(3032, QStringLiteral("Standard|Global|Regional|Lokal|Temporär"));
    const QString texts =
        kxframework::Text(3031, QStringLiteral("Speicherort: |Kopieren nach |Löschen|Abbrechen / ESC"));
    kxw::Menu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(kxw::MF_STRING | kxw::MF_GRAYED | kxw::MF_DISABLED, 0u,
                    StrPart(texts, 0, u'|') + StrPart(names, scope, u'|'));
    menu.AppendMenu(kxw::MF_SEPARATOR);
    for (int target = 0; target < kScopeCount; ++target) {
        if (target != scope && CanWriteToScope(target))
            menu.AppendMenu(kxw::MF_STRING, unsigned(kCopyCommand + target),
                            StrPart(texts, 1, u'|') + StrPart(names, target, u'|'));
    }
    if (CanWriteToScope(scope)) {
        menu.AppendMenu(kxw::MF_SEPARATOR);
        menu.AppendMenu(allowDelete ? kxw::MF_STRING : kxw::MF_STRING | kxw::MF_GRAYED | kxw::MF_DISABLED,
                        kDeleteCommand, StrPart(texts, 2, u'|'));
    }
    menu.AppendMenu(kxw::MF_SEPARATOR);
    menu.AppendMenu(kxw::MF_STRING, kCancelCommand, StrPart(texts, 3, u'|'));

    const int command = menu.TrackPopupMenu(kxw::TPM_RIGHTBUTTON | kxw::TPM_RETURNCMD, point.x(), point.y(), parent);
    if (command >= kCopyCommand && command < kCopyCommand + kScopeCount) {
        const KxDataSet* source = GetDataSet(name, scope);
        if (!source)
            return 0;
        const int target = command - kCopyCommand;
        if (const KxDataSet* existing = GetDataSet(name, target)) {
            if (!AskYes(3033, QStringLiteral("Wollen Sie den vorhandenen Datensatz überschreiben?|&Ja|&Nein")))
                return 0;
            DeleteDataSet(existing, 1);
            source = GetDataSet(name, scope);
        }
        std::unique_ptr<KxDataSet> copy = CopyDataSet(source);
        copy->SetScope(target);
        // The store takes the payload only when the copy is added; otherwise it is freed here.
        if (!AddDataSet(copy.get()))
            DeleteData(copy->GetData());
        return 1;
    }
    if (command == kDeleteCommand) {
        if (!AskYes(3034, QStringLiteral("Wollen Sie den Datensatz wirklich löschen?|&Ja|&Nein")))
            return 0;
        DeleteDataSet(name, scope, 1);
        return 1;
    }
    return command == kCancelCommand ? 1 : 0;
}
