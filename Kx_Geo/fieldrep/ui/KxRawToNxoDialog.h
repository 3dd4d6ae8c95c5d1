#pragma once
// KxRawToNxoDialog: "Speichern für NXO Net (DB AG)..." (dialog 22030): the standard deviations, centring errors,
// refraction coefficient and object type of reference points of the NXO export and the NXO file's name. OK loads
// the raw data's stations with all readings and writes the NXO file (KxNxoExport); the values are kept in section
// "RawToNxoDialog" (whole settings chain) only when the run went through. The object type of reference points is
// kept by its code (key PS0); its button shows the type's description and, with a project, lets the user choose
// another of the project's object types.

#include "fieldrep/KxNxoExport.h"

#include "framework/ui/KxDialog.h"

#include <QString>

class KxProject;
class KxRawData;

class KxRawToNxoDialog : public KxDialog
{
public:
    /// The raw data (its Z-file chosen) and the project's earth radius (m); `project` (may be null) offers its
    /// object types for the reference points.
    KxRawToNxoDialog(KxRawData* data, double earthRadius, kxw::Wnd* parent, KxProject* project = nullptr);

    const QString& GetNxoPath() const { return m_nxoPath; }
    /// The values of the fields as the export takes them.
    KxNxoSettings GetSettings() const;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnNxoFile();
    void OnObjectType();
    const QString& GetReferenceCode() const { return m_referenceCode; }

    KXW_DECLARE_MAP();

private:
    void ShowReferenceType();

    KxRawData* m_data;
    double m_earthRadius;
    KxProject* m_project;
    QString m_nxoPath;
    QString m_zFile;
    QString m_referenceCode = QStringLiteral("5");
    /// CENTX, CENTY, CENTZ, AZIM1, AZIM2, DIST1, DIST2, DH1, DH2, DH3, REFRA.
    QString m_values[11];
};
