#pragma once
// KxDtmLoadOkstraDialog (dialog 18310), "Lade OKSTRA-DGM": which terrain model of an open OKSTRA file to load.
// It shows the file's name, schema version and metadata ("Beschreibung", "Ersteller", "Organisation",
// "Autorisierung") read-only and lists the file's models (name, description, type); the first is selected. No
// settings. It answers KxDtmOkstraLoadDecision (KxDtmAnswerOkstraLoad). UI thread only.

#include "framework/ui/KxDialog.h"

#include <memory>

class KxDtmOkstraLoadDecision;
class KxListCtrl;
class KxOkstraFile;

class KxDtmLoadOkstraDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 18310;
    static constexpr int kFile = 18312;
    static constexpr int kVersion = 18314;
    static constexpr int kDescription = 18316;
    static constexpr int kAuthor = 18318;
    static constexpr int kOrganisation = 18320;
    static constexpr int kAuthorisation = 18322;
    static constexpr int kList = 18323;
    /// The column titles of the list.
    static constexpr unsigned kColumnsId = 18310;

    /// `file` is open for reading; not owned.
    KxDtmLoadOkstraDialog(KxOkstraFile& file, kxw::Wnd* parent);
    ~KxDtmLoadOkstraDialog() override;

    /// The list position of the chosen model; -1 when none is chosen.
    int GetSelection() const { return m_selection; }
    KxListCtrl* GetList() const { return m_pList.get(); }

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void AddBands();
    void ShowHeader();
    bool CreateList();

    KxOkstraFile& m_file;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_selection = -1;
};

/// Shows the dialog for the decision: true with the chosen list position when confirmed.
bool KxDtmAnswerOkstraLoad(KxDtmOkstraLoadDecision& decision);
