#pragma once
// KxTideSheet: the modal sheet "Pegel %d" in which the user prepares one tide gauge for the tide correction: page
// "Datei" (load and save the gauge file, station name and position), page "Eingabe" (the readings) and page
// "Vorschau" (the level curve). The sheet owns the gauge through its first page, for the sheet's whole life; it
// shows only OK, which needs the active page to be left and the first page's save question to be agreed.
// The sheet's modal session carries id 17503.
//
//     KxTideSheet sheet(feedback, parent);
//     sheet.SetNumber(2);
//     if (sheet.DoModal() == IDOK && sheet.HasValues()) use(sheet.GetGauge());
//
// UI thread only.

#include "framework/ui/KxPropertySheet.h"
#include "tide/ui/KxTidePage1.h"
#include "tide/ui/KxTidePage2.h"
#include "tide/ui/KxTidePage3.h"

#include <QString>

class KxFeedback;
class KxGauge;

class KxTideSheet : public KxPropertySheet
{
public:
    static constexpr unsigned kSessionId = 17503;

    /// Questions and file messages go through `feedback`.
    explicit KxTideSheet(KxFeedback& feedback, kxw::Wnd* parent = nullptr);
    ~KxTideSheet() override;

    /// The number shown in the caption (1 to 3).
    void SetNumber(int number) { m_number = number; }
    int GetNumber() const { return m_number; }
    /// The first page's gauge, made on first use.
    KxGauge* GetGauge() { return m_page1.GetGauge(); }
    /// The station name, or the file name when the name is empty.
    QString GetGaugeTitle();
    /// True when the gauge has readings.
    int HasValues();

    KxTidePage1& GetPage1() { return m_page1; }
    KxTidePage2& GetPage2() { return m_page2; }
    KxTidePage3& GetPage3() { return m_page3; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    KxTidePage1 m_page1;
    KxTidePage2 m_page2;
    KxTidePage3 m_page3;
    int m_number = 1;
};
