#pragma once
// KxProfBaw41Dialog (template 17040, "Import Profile BAW-41"): the import of a BAW-41 waterway profile file (code
// 112, import only). The file check finds the waterway number (else message 17041 with the path, and no dialog);
// the dialog shows "Die Profile der Wasserstraße %d werden als Längsprofile importiert." (17041), the check box
// 17001 "&Achsen automatisch generieren" (checked at first, not kept; the import makes the alignment of every block
// whatever its state) and the point type (button 17061, preview 17004, key "INFO" of "ProfImpoDialog"). OK reads
// the file (KxProfBaw41File) and ends the dialog; a file that cannot be opened keeps it open.

#include "profile/formats/ui/KxProfExchangeDialog.h"

#include <cstdint>

class KxProfilesFacade;

class KxProfBaw41Dialog : public KxProfExchangeDialog
{
public:
    static constexpr unsigned kTemplateId = 17040;
    static constexpr int kGenerateAxes = 17001;
    static constexpr int kWaterwayText = 17041;
    /// "Die Profile der Wasserstraße %d werden als Längsprofile importiert."
    static constexpr unsigned kWaterwayString = 17040;

    explicit KxProfBaw41Dialog(KxProfilesFacade& profiles, kxw::Wnd* parent = nullptr);

    /// Remembers the path; true when it holds a waterway number, else message 17041 and false.
    bool CheckFile(const QString& path);
    std::int64_t GetWaterway() const { return m_waterway; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    std::int64_t m_waterway = 0;
    int m_generateAxes = 1;
};
