#pragma once
// KxRawEditDialog: dialog 21990 "Tachymetermessung bearbeiten", the field book of a raw Z-file station by
// station. A tree shows the root "Feldbuch" (the job: project name and crew, date and time formats, load and
// save), the stations in file or name order and "Neu". A station's name, instrument height (m; empty or
// outside -9.999 to 99.999 gives "not given", 99999 mm) and instrument number are edited on a working copy that
// goes back into the raw data when another item is chosen or the dialog closes; "&Löschen" removes the
// station; "&Punktart..." chooses its object type among those of the object-type table. Closing a changed field
// book asks whether to save it as a Z-file.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "objects/KxObjectType.h"

#include <memory>

class KxProject;
class KxRawData;
class KxRawStation;

namespace kxw
{
class CmdUI;
class TreeCtrl;
}

class KxRawEditDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 21990;
    static constexpr int kTreeId = 21992;
    /// The pictures of the tree (root, root selected, station, "Neu"), one bitmap per screen resolution.
    static constexpr unsigned kTreeImages = 21991;
    static constexpr int kJobNameId = 21996;
    static constexpr int kJobTextId = 21998;
    static constexpr int kFileId = 22000;
    static constexpr int kLoadId = 22001;
    static constexpr int kSaveId = 22002;
    static constexpr int kNameId = 22003;
    static constexpr int kHeightId = 22006;
    static constexpr int kDeleteId = 22008;
    static constexpr int kSortId = 21966;
    static constexpr int kInstrumentId = 22037;
    static constexpr int kToReadingsId = 22009;
    static constexpr int kPointTypeId = 22039;
    static constexpr int kPointTypeShownId = 22040;
    static constexpr int kDateFormatId = 21961;
    static constexpr int kTimeFormatId = 21962;
    /// Item data of the root and of "Neu".
    static constexpr int64_t kRootItem = -1;
    static constexpr int64_t kNewItem = -2;

    /// Edits `data` (not owned; empty or pre-read).
    explicit KxRawEditDialog(KxRawData* data, kxw::Wnd* parent = nullptr);
    ~KxRawEditDialog() override;

    /// The program's command: a field book of its own, empty until a Z-file is loaded.
    static int Run(kxw::Wnd* parent, KxProject* project = nullptr);

    kxw::TreeCtrl* GetTree() const { return m_pTree.get(); }
    int64_t GetCurrentItem() const { return m_current; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnCancel() override;

    KXW_DECLARE_MAP();

private:
    void OnTreeSelChanged(kxw::NMHDR* hdr, kxw::LRESULT* result);
    void OnLoad();
    void OnSave();
    void OnSortToggle();
    void OnDelete();
    void OnNameChanged();
    void OnFormatChanged();
    void OnUpdateDelete(kxw::CmdUI* ui);
    void OnUpdateToReadings(kxw::CmdUI* ui);
    /// The readings of the station in their editor; OK commits them.
    void OnToReadings();
    void OnPointType();

    void RebuildTree();
    bool SelectTreeItem(int64_t item);
    void ShowPanels();
    void ShowStation(int64_t item);
    void EnsureLoaded(KxRawStation& station);
    /// A new working copy from the fields (name right-aligned in 16 characters, heights and number into every
    /// reading of the old copy).
    /// The dialog's data into the members; a refused field (the message given) shows its kept value again: false.
    bool TakeFields();
    void BuildEditStation();
    /// The working copy back into the raw data; 0 when an existing station's copy has no readings.
    int CommitStation(int64_t item);
    /// 1 when closing or loading may go on (saved, not changed, or the user does not want to save).
    int AskSave();
    int SaveTo(const QString& path, int mode);
    static std::unique_ptr<KxRawStation> CopyStation(const KxRawStation& station, const QString& name,
                                                     const tag_OBJINFO& info);

    KxRawData* m_pData;
    std::unique_ptr<kxw::TreeCtrl> m_pTree;
    std::unique_ptr<KxRawStation> m_edit;
    tag_OBJINFO m_info{};
    int m_sort = 0;
    int64_t m_current = kRootItem;
    bool m_filling = false;
    QString m_jobName;
    QString m_jobText;
    QString m_fileName;
    QString m_name;
    QString m_instrument;
    QString m_height;
    int m_dateFormat = 0;
    int m_timeFormat = 0;
};
