#pragma once
// KxRefraDialog: dialog 22050 "Refraktion", the coefficient of refraction for a conversion: a constant, or (when
// a table may be used) a table of coefficients by time edited in the table sheet, and the date and time formats
// of the raw file the table's times are matched with. OK takes the values unless the constant is out of range
// and the user does not confirm it; the caller's KxRefraction changes only on OK.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QPoint>
#include <QString>
#include <memory>
#include <optional>

class KxRefraction;
class KxRefraSheet;

namespace kxw
{
class ComboBox;
}

class KxRefraDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 22050;
    static constexpr int kConstantRadio = 22050;
    static constexpr int kTableRadio = 22051;
    static constexpr int kTableButton = 22052;
    static constexpr int kConstantId = 22053;
    static constexpr int kFileNameId = 22054;
    static constexpr int kDateFormatId = 22083;
    static constexpr int kTimeFormatId = 22084;

    /// Formats: date 0 "dmy", 1 "mdy", 2 "ymd"; time 0 "HM", 1 "HMS", 2 "H".
    KxRefraDialog(bool allowTable, int dateFormat, int timeFormat, const std::optional<QPoint>& topLeft);
    ~KxRefraDialog() override;

    /// Runs the dialog on a copy of `refraction`; on OK the copy and the two formats are taken over. True on OK.
    static bool RunRefraDialog(KxRefraction& refraction, bool allowTable, int* dateFormat, int* timeFormat,
                               const std::optional<QPoint>& topLeft = std::nullopt);

    /// Fills a format combo with the "|" parts of string `stringId` (up to an empty part) and selects `index`.
    static void FillFormats(kxw::ComboBox* combo, unsigned stringId, int index);

    KxRefraction& GetRefraction();
    void GetFormats(int* date, int* time) const;

    KXW_DECLARE_MAP();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    bool Apply();
    bool HasTable();
    void EnableControls();
    void OnTable();
    void OnRadio() { EnableControls(); }

    std::unique_ptr<KxRefraction> m_pRefraction;
    std::unique_ptr<KxRefraSheet> m_pSheet;
    bool m_allowTable;
    std::optional<QPoint> m_position;
    int m_mode = 0;
    QString m_fileName;
    int m_dateFormat;
    int m_timeFormat;
};
