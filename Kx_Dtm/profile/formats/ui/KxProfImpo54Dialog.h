#pragma once
// KxProfImpo54Dialog (template 17030, "Import Profile in Datenart 54", resizable): the import of a REB data type 054
// file (code 117) into the cross sections of the alignment named in the box 17001. The file check looks for a 054
// record (else message 17030 with the path, and no dialog). The dialog lists the file's positions in 17022 (text
// 17031 "DA54 Pos.|DA54 Beschreibung|EP-KZ": position, description of its 053 record, the Elling position code it
// is read into - proposed from the position, editable, checked by CheckEllingPosText - all rows checked), and has
// the near-axis check box 17002 with its distance 17003 and 17034 "&Offene Elling-Linien schließen". Keys "AXES",
// "ADD", "DIST", "CLOSE", "WIDTH" and "HEIGHT" of "ProfImpoDialog". OK takes the alignment name (17003 when
// empty), passes the rows' codes and check marks to the position table and reads the file (KxProfReb54File); the
// number of closed lines is told (17033). It stores its size and the settings and ends.
//
// Its resource registration also registers code 117 for loading (this dialog) and saving (KxProfExpo54Dialog).

#include "profile/formats/KxProfReb54File.h"
#include "profile/formats/ui/KxProfRebListDialog.h"

#include <memory>

class KxProfImpo54Dialog : public KxProfRebListDialog
{
public:
    static constexpr unsigned kTemplateId = 17030;
    static constexpr int kCloseCheck = 17034;
    /// The list's column titles and the prompts of its editable column.
    static constexpr unsigned kTitlesText = 17031;
    static constexpr unsigned kPromptsText = 17032;

    explicit KxProfImpo54Dialog(KxProfilesFacade& profiles, kxw::Wnd* parent = nullptr);
    ~KxProfImpo54Dialog() override;

    /// Remembers the path; true when it holds a 054 record, else message 17030 and false.
    bool CheckFile(const QString& path);
    /// The file's positions with their codes (after OnInitDialog; null before).
    const KxProfReb54File* GetFile() const { return m_pFile.get(); }
    /// The code column's check: the integer modulo 100 when it is an Elling position, else empty.
    static QString CheckEllingPosText(const QString& text);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    void FillList();
    void TakeRows();

    std::unique_ptr<KxProfReb54File> m_pFile;
    int m_close = 0;
};
