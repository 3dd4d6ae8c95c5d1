#pragma once
// KxVISAllBuildingsDlg (dialog 18574), "Gebäude-Einstellungen": which object type's closed polylines the export to
// VIS-All sends as buildings and with which heights - building height, cellar depth, ridge height or the ridge from
// the points' heights with its height mode - kept as the building settings text
// "code|height|cellar|ridge|from points|mode" in section "VISAllBuildingsDialog" (CODE).

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxWideComboBox.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class KxProject;

class KxVISAllBuildingsDlg : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 18574;
    enum : int
    {
        kCode = 18576,
        kHeight = 18578,
        kCellar = 18580,
        kRidge = 18582,
        kFromPoints = 18590,
        kMode = 18591,
    };
    enum Texts : unsigned
    {
        kModes = 18592,
    };

    KxVISAllBuildingsDlg(kxw::Wnd* parent, KxProject& project);

    void LoadSettings();
    void SetSettings(const QString& text);
    const QString& GetSettings() const { return m_settings; }
    /// The building code and the number of the project's closed polylines of that code.
    void CountBuildings(QString* code, std::int64_t* count) const;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    void OnSelectCombo();
    void OnRidgeFromPoints();

private:
    void TakeFields(const QString& text);
    void FormatSettings();
    void FillCombos();
    void ShowSettings();
    void EnableRidge();

    KxProject& m_project;
    KxWideComboBox m_codeBox;
    KxWideComboBox m_modeBox;
    QStringList m_candidates;
    QString m_settings;
    QString m_code;
    double m_height = 6.0;
    double m_cellar = 2.5;
    double m_ridge = 4.0;
    int m_fromPoints = 0;
    int m_mode = -1;

    KXW_DECLARE_MAP();
};
