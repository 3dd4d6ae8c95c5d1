#pragma once
// KxRenumberDialog ("Punktnamen anpassen", dialog 11190): new names for the points of a range, counted on from a
// start name by an increment ("Start und Inkrement") or made by a name mask in which "<N>" stands for the old
// name ("Namensmaske"). The dialog shows the first and last name of the range and the last (or first) new name;
// KxRenumberNames checks and renames with one undo step. Run modally by the project frame (command 34061); on OK
// the views are refreshed with mode 6. Settings, section "RenumberDialog": LIST, MODE, MASK, ZEROES.

#include "ptselect/ui/KxEditRangeDialog.h"

#include <QString>

class KxRenumberDialog : public KxEditRangeDialog
{
public:
    static constexpr unsigned kTemplateId = 11190;
    enum : int
    {
        kMode = 11191,
        kNewNameLabel = 11193,
        kFromLabel = 11189,
        kStart = 11181,
        kIncrementLabel = 11194,
        kIncrement = 11192,
        kIncrementSpin = 11123,
        kToLabel = 11190,
        kLastName = 11182,
        kMask = 11172,
        kMaskExample = 11141,
        kZeroes = 11195,
        kList = 11124,
    };

    KxRenumberDialog(KxCoorBase* project, kxw::Wnd* parent);
    ~KxRenumberDialog() override;

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnModeChanged();
    void OnRangeChanged();
    void UpdateLastName();
    void UpdateMaskExample();
    int ChosenMode() const;
    KXW_DECLARE_MAP();

    bool m_ready = false;
    int m_list = 1;
    int m_mode = 0;
    QString m_mask = QStringLiteral("PP_<N>");
    int m_zeroes = 0;
    int m_increment = 1;
    std::int64_t m_count = 0;
    QString m_firstName;
    QString m_lastName;
};
