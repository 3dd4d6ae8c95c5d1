#pragma once
// KxProfRebListDialog: the base of the resizable REB import dialogs with a checked list (data types 054 in
// KxProfImpo54Dialog and 066 in KxProfImpo66Dialog). It holds what both templates share (the alignment row with label
// 17032 and box 17001, the near-axis row, "OK" and "Abbrechen" at the foot, 266 units wide), the list 17022 with its
// titles in the report mode, the resizing bands (the alignment row, the list's band stretching, the rows below it,
// the buttons), the smallest size, and the dialog's size kept under the derived dialog's keys of "ProfImpoDialog".
// The loading and saving functions of a format go through its dialogs (LoadThrough, SaveThrough).
//
// UI thread only.

#include "platform/KxIds.h"
#include "profile/formats/ui/KxProfExchangeDialog.h"

#include <QSize>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class KxListCtrl;

namespace kxw
{
class Dlg;
}

class KxProfRebListDialog : public KxProfExchangeDialog
{
public:
    static constexpr int kAxisLabel = 17032;
    static constexpr int kList = 17022;

    /// The loading function of a format (KxProfExchange::RegisterFormat): the import dialog's file check, then the
    /// dialog; 1 after OK.
    template <class ImportDialog>
    static int LoadThrough(KxProfilesFacade& profiles, const QString& path, KxFeedback& feedback)
    {
        ImportDialog dialog(profiles);
        dialog.SetFeedback(&feedback);
        if (!dialog.CheckFile(path)) return 0;
        return dialog.DoModal() == IDOK ? 1 : 0;
    }
    /// The saving function of a format: the export dialog on the path; 1 after OK.
    template <class ExportDialog>
    static int SaveThrough(KxProfilesFacade& profiles, const QString& path, int openMode, KxFeedback& feedback)
    {
        ExportDialog dialog(profiles, path, openMode);
        dialog.SetFeedback(&feedback);
        return dialog.DoModal() == IDOK ? 1 : 0;
    }

    /// The template's frame (resizable, `height` units high) with the alignment row.
    static kxw::Dlg Template(unsigned id, const char16_t* caption, int height);
    /// The near-axis check box with its distance, the row's top at y.
    static void AddNearAxisRow(kxw::Dlg& d, int y);
    /// "OK" and "Abbrechen" at y.
    static void AddButtonRow(kxw::Dlg& d, int y);

protected:
    /// The controls of one resizing band with their modes.
    using Band = std::vector<std::pair<unsigned, int>>;

    KxProfRebListDialog(unsigned templateId, KxProfilesFacade& profiles, kxw::Wnd* parent);
    ~KxProfRebListDialog() override;

    /// The band of the near-axis row.
    static Band NearAxisBand();

    /// Binds the dialog's size (the template's size until stored) to its keys; before LoadSharedSettings.
    void BindSize(const QString& widthKey, const QString& heightKey);
    /// The resizing bands: the alignment row, `rows` (the first one the list's, which stretches), the buttons; then
    /// the base's start, the smallest size (dialog units), the stored size and the alignment box. The start's result.
    bool InitResizing(const std::vector<Band>& rows, QSize smallest);
    /// Makes the list over control 17022 with the titles' text in the report mode; false when it cannot be made.
    bool MakeList(unsigned titlesText);
    /// The dialog's present size into the bound members, before SaveINI.
    void KeepSize();

    std::unique_ptr<KxListCtrl> m_pList;

private:
    int m_width = 0;
    int m_height = 0;
};
