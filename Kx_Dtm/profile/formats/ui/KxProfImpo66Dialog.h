#pragma once
// KxProfImpo66Dialog (template 17020, "Import Profile in Datenart 66", resizable): the import of a REB data type 066
// file (code 111) into the cross sections of the alignment named in the box 17001. The file check collects the
// file's horizon codes (none: message 17020 with the path, and no dialog); the dialog lists them with check boxes
// in 17022 (titled 17021 "Horizonte", all checked), and has the mirror check box 17025 "Punkte &spiegeln" (not
// kept) and the near-axis check box 17002 with its distance 17003. The points get the object type of their
// horizon. Keys "AXES", "ADD", "DIST", "WIDTH66" and "HEIGHT66" of "ProfImpoDialog". OK takes the alignment name
// (17003 when empty) and reads the checked horizons; when no point came in it shows the "nothing done" message and
// stays open, else it stores its size and the settings and ends.
//
// Its resource registration also registers code 111 for loading (this dialog) and saving (KxProfExpo66Dialog).

#include "profile/formats/ui/KxProfRebListDialog.h"

#include <memory>
#include <vector>

class KxProfImpo66Dialog : public KxProfRebListDialog
{
public:
    static constexpr unsigned kTemplateId = 17020;
    static constexpr int kListTitle = 17021;
    static constexpr int kMirrorCheck = 17025;
    /// The list's title.
    static constexpr unsigned kListTitleText = 17021;

    explicit KxProfImpo66Dialog(KxProfilesFacade& profiles, kxw::Wnd* parent = nullptr);
    ~KxProfImpo66Dialog() override;

    /// Remembers the path and collects its horizon codes; false (message 17020) when it has no 066 record.
    bool CheckFile(const QString& path);
    const std::vector<int>& GetCodes() const { return m_codes; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    void FillList();
    std::vector<int> CheckedCodes() const;

    std::vector<int> m_codes;
    int m_mirror = 0;
};
