#pragma once
// KxCompEpochParamDlg: "Diagram Parameters" (template 29310), the modal box of the fifteen parameters of the epoch
// comparison's vector and time-distance diagrams: one row per parameter with its topic, label and value, edited in
// the edit below, by the Yes/No radios or by "&Load..." (a frame file). OK keeps the values in the section
// "CompEpochParamDlg" and the size in "CompEpochParamBox"; Cancel keeps nothing.
//
// The values are loaded as the diagram writers and the configuration file take them: the defaults, then the
// settings, then the caller's overrides (empty: none).
//
// UI thread only.

#include "deformation/KxCompEpochConfig.h"
#include "framework/ui/KxDialog.h"

#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class KxListCtrl;

class KxCompEpochParamDlg : public KxDialog
{
public:
    using Parameters = KxCompEpochConfig::Parameters;
    enum : unsigned
    {
        kTemplate = 29310,
        kList = 29161,
        kTopic = 29312,
        kLabel = 29314,
        kValue = 29316,
        kNo = 29322,
        kYes = 29321,
        kLoad = 29313,
        kColumns = 29310,
        kLabels = 29311,
        kLoadTitle = 29312,
        kFilter = 29313,
        kYesNo = 29318,
    };

    /// At the screen position (none: centred), with the caller's overrides (may be null).
    KxCompEpochParamDlg(kxw::Wnd* parent, std::optional<QPoint> position, const Parameters* overrides);
    ~KxCompEpochParamDlg() override;

    /// The defaults, the settings of "CompEpochParamDlg" and the overrides, in that order; the values after it.
    const Parameters& LoadParameters();
    const Parameters& Values() const { return m_values; }
    KxListCtrl* List() const { return m_list.get(); }
    /// The choice of a frame file (title, filter, proposed path; the path, empty when cancelled).
    void SetFileChoice(std::function<QString(const QString&, const QString&, const QString&)> choose);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnValueChanged();
    void OnYes();
    void OnNo();
    void OnLoad();
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM);

    KXW_DECLARE_MAP();

private:
    static bool IsYesNo(int index) { return index == 5 || index == 11; }
    static bool IsFile(int index) { return index == 6 || index == 7 || index == 12; }
    QString ShownValue(int index) const;
    void FillList();
    void ShowRow(int row);
    int CurrentIndex() const;
    void SetValue(int index, const QString& value);

    std::optional<QPoint> m_position;
    Parameters m_overrides;
    Parameters m_values;
    std::unique_ptr<KxListCtrl> m_list;
    std::function<QString(const QString&, const QString&, const QString&)> m_choose;
    int m_width = 0;
    int m_height = 0;
    double m_factor = 1.2;
    bool m_showing = false;
};
