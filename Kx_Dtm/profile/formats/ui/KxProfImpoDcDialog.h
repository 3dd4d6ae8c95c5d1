#pragma once
// KxProfImpoDcDialog: the import of the cross sections of a Trimble DC file (template 17100 "Trimble Profile
// laden"): the drop-down list 17001 of the alignments the file offers and, for the chosen one, the list of its
// stations with a check box each; OK builds the cross sections of every checked station of every offered
// alignment (KxProfDcFile, handed this dialog's feedback). The dialog keeps no settings.
//
// UI thread only.

#include "profile/formats/ui/KxProfExchangeDialog.h"

#include <memory>

class KxListCtrl;
class KxProfDcFile;

namespace kxw
{
class ComboBox;
}

class KxProfImpoDcDialog : public KxProfExchangeDialog
{
public:
    static constexpr unsigned kTemplateId = 17100;
    static constexpr int kStationList = 17022;
    /// The column title "Stationen".
    static constexpr unsigned kStationTitle = 17100;

    explicit KxProfImpoDcDialog(KxProfilesFacade& profiles, kxw::Wnd* parent = nullptr);
    ~KxProfImpoDcDialog() override;

    /// Reads the file's alignments and stations; true when an alignment is offered.
    bool CheckFile(const QString& path);
    KxProfDcFile& File() { return *m_file; }
    /// The station list (after OnInitDialog; null when it could not be made).
    KxListCtrl* StationList() const { return m_pList.get(); }

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void OnAxisChanged();
    void ShowStations(int index);
    void StoreStations(int index);
    kxw::ComboBox* AxisList() const;

    std::unique_ptr<KxProfDcFile> m_file;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_shown = -1;
};
