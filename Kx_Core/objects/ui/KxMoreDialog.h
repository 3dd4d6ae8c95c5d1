#pragma once
// KxMoreDialog: "Weitere Schriften", the choice of one of the user-defined vector font files SCRIP3.DAT to
// SCRIP9.DAT; files not found are disabled. It opens at a given screen position.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <array>

class KxMoreDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 5180;
    /// The radios of SCRIP3.DAT to SCRIP9.DAT.
    static constexpr int kFirstRadio = 5181;
    static constexpr int kFiles = 7;

    KxMoreDialog(int x, int y, kxw::Wnd* parent);
    ~KxMoreDialog() override;

    /// Which of the files 3 to 9 are found.
    void SetAvailable(const std::array<int, kFiles>& available) { m_available = available; }
    /// Preselects file number 3 to 9 (other numbers are ignored).
    void SetSelection(int fileNumber);
    /// The chosen file number, 3 to 9.
    int GetSelection() const { return m_nSelection + 3; }

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    int m_nX;
    int m_nY;
    std::array<int, kFiles> m_available{};
    int m_nSelection = 0;
};
