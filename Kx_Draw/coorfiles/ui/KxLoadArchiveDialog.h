#pragma once
// KxLoadArchiveDialog: "Von Archiv laden", unpacks a hand-over archive into a temporary folder (in the
// constructor), lists its project or plan files and the data collection files found in it, each with a mark "x"
// when its target exists already, and on OK moves the ticked ones into place: the project or plan files into the
// archive's folder, the collections (with "&Extrahiere Datensammlungen nach") into the collection folder, where
// they become the application's (KxCollectionTakeOver). Files that would be overwritten are named in a question
// first; so is the loss of the undo steps of changed projects or plans that taking over collections brings. The
// temporary folder goes with the dialog. Settings in section "LoadArchiveDialog"; the dialog keeps its size.
//
// UI thread only.

#include "coorfiles/KxArchiveItems.h"
#include "coorfiles/KxArchiveUnpack.h"
#include "coorfiles/ui/KxCollectionTakeOver.h"
#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"

#include <memory>

class KxListCtrl;

class KxLoadArchiveDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10590;
    static constexpr int kArchiveLabel = 10581;
    static constexpr int kArchiveEdit = 10582;
    static constexpr int kTargetLabel = 10590;
    static constexpr int kTargetEdit = 10592;
    static constexpr int kFileList = 10591;
    static constexpr int kDataCheck = 10573;
    static constexpr int kFolderEdit = 10585;
    static constexpr int kCollectionList = 10586;

    KxLoadArchiveDialog(const QString& archivePath, kxw::Wnd* parent);
    ~KxLoadArchiveDialog() override;

    /// True when the archive was unpacked; a dialog over an archive that could not be read is not shown.
    bool IsUnpacked() const { return m_Unpack.IsUnpacked(); }
    KxListCtrl* GetFileList() const { return m_pFiles.get(); }
    KxListCtrl* GetCollectionList() const { return m_pCollections.get(); }
    /// The tables replaced by the collections taken over; the caller keeps them while the program runs.
    KxCollectionTakeOver& GetTakeOver() { return m_TakeOver; }

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

protected:
    void OnDataClicked();

private:
    /// The resizing bands of the rows of the template.
    void AddBands();
    void FillLists();
    void EnableCollections();
    /// The names of the ticked rows that carry the mark "x", one a line.
    static QString ExistingTicked(KxListCtrl& list, bool collections, const KxArchiveUnpack::ItemNames& found);
    /// Moves the ticked files of the file list and, with `DATA` set, of the collection list, noting the items
    /// moved in `taken`. False when one could not be moved.
    bool MoveTicked(KxCollectionTakeOver::Taken& taken);
    /// The question about undo steps that taking over the ticked collections would lose: true when there is
    /// none to ask or the user accepts.
    bool AcceptUndoLoss();

    KxDialogFeedback m_Feedback; ///< the questions of unpacking and moving: message boxes
    KxArchiveUnpack m_Unpack;
    KxArchiveItems m_Items;
    KxCollectionTakeOver m_TakeOver;
    std::unique_ptr<KxListCtrl> m_pFiles;
    std::unique_ptr<KxListCtrl> m_pCollections;
    int m_bData = 1;
    double m_dFactorFiles = 1.0;
    double m_dFactorCollections = 1.0;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
