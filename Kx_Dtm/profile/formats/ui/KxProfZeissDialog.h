#pragma once
// KxProfZeissDialog (template 17060, "Profile im ZEISS-Format"): the import of cross sections from a Zeiss
// recording file (code 114, import only). The file check tells the variant (else message 17060 with the path, and
// no dialog); the dialog shows the variant's name (17061), the alignment name (17001, tachymeter files only: the
// levelling files name their alignments themselves), the station check "&Melden falls Stationsdifferenz größer als
// (m)" (17062 with the tolerance 17063, tachymeter files only), the near-axis option (17002, 17003) and the point
// type (button 17091, preview 17004). Its settings live in the section "ProfZeissDialog": AXIS, NOTE, MAX, ADD,
// DIST and INFO. OK reads the file (KxProfZeissFile) and ends the dialog.

#include "profile/formats/ui/KxProfExchangeDialog.h"

class KxProfilesFacade;

class KxProfZeissDialog : public KxProfExchangeDialog
{
public:
    static constexpr unsigned kTemplateId = 17060;
    static constexpr int kVariantText = 17061;
    static constexpr int kStationCheck = 17062;
    static constexpr int kStationTolerance = 17063;
    static constexpr int kZeissPointTypeButton = 17091;
    /// "Tachymeter REC 500|DiNi REC 500|Tachymeter REC-E (For M5)|DiNi REC-E (For M5)"
    static constexpr unsigned kVariantNames = 17061;
    /// "Achsnummer von Datei", shown in the alignment box of the levelling files.
    static constexpr unsigned kAxisFromFileText = 17062;

    explicit KxProfZeissDialog(KxProfilesFacade& profiles, kxw::Wnd* parent = nullptr);

    /// Remembers the path and the variant; true when the file holds one, else message 17060 and false.
    bool CheckFile(const QString& path);
    int GetVariant() const { return m_variant; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    bool IsLevelFile() const;
    void OnZeissPointType();
    void OnStationCheck();
    void OnNearAxis();

    int m_variant = 0;
    QString m_axis;
    int m_note = 0;
    QString m_max;
};
