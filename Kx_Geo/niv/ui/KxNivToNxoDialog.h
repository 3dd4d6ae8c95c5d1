#pragma once
// KxNivToNxoDialog: "Speichern für NXO Net (DB AG)..." (dialog 22280) for levelling data: the accuracy rule of the
// height differences (mm plus mm times the root of the length in km, keys "DH1" and "DH2" of section
// "NivToNxoDialog") and the NXO file's name, proposed beside the levelling file. OK reads the levelling file again
// and writes the NXO file (KxNivNxoExport); when that fails the user is told and the dialog stays open.

#include "framework/ui/KxDialog.h"
#include "niv/KxNivNxoExport.h"

#include <QString>

class KxNivData;

class KxNivToNxoDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 22280;
    enum : unsigned
    {
        kLevellingFile = 22280,
        kChooseFile = 22281,
        kNxoFile = 22282,
        kSigmaConstant = 22284,
        kSigmaLength = 22285,
    };

    /// The levelling data (its file chosen), not owned.
    KxNivToNxoDialog(KxNivData& data, kxw::Wnd* parent);

    const QString& GetNxoPath() const { return m_nxoPath; }
    /// The rule of the fields as the export takes it.
    KxNivNxoExport::Rule GetRule() const;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnNxoFile();

    KXW_DECLARE_MAP();

private:
    KxNivData& m_data;
    QString m_levellingFile;
    QString m_nxoPath;
    QString m_sigmaConstant = QStringLiteral("1.0");
    QString m_sigmaLength = QStringLiteral("1.0");
};
