#pragma once
// KxFileAttrDialog ("Datei-Attribute", dialog 1170): shows a file's size, its times and attributes and
// lets the user change its last access and last write time and its write protection.
//
// Linux form (see files/KxFileAPI.h): "schreibgeschützt" is the owner's write bit and is the only
// attribute that can be changed; "versteckt" (a name beginning with ".") is shown but cannot be set, the
// others (archive, system, compressed, temporary) do not exist and stay disabled. The creation time is
// shown (the file's birth time where the file system keeps it, else its status change time) but cannot
// be set; access and write times are set with utimensat.

#include "framework/ui/KxDateTimeCtrl.h"
#include "framework/ui/KxDialog.h"

#include <QString>

class KxFileAttrDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 1170;
    static constexpr int kTimeList = 1173;
    static constexpr int kDate = 1174;
    static constexpr int kTime = 1175;
    static constexpr int kReadOnlyCheck = 1176;

    KxFileAttrDialog(const QString& fullName, kxw::Wnd* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnTimeSelected();

    KXW_DECLARE_MAP();

private:
    /// Date plus time of the pickers as a day count; below -9e19 when refused.
    double ReadPickers();
    void ShowTime(int index);

    QString m_strName;
    int m_bFound = 0;
    uint32_t m_nAttributes = 0;
    double m_times[3] = {0.0, 0.0, 0.0};  ///< creation, last access, last write (day counts, local)
    int m_nTimeIndex = 2;
    KxDateTimeCtrl m_date;
    KxDateTimeCtrl m_time;
};
