#include "framework/ui/KxNumberField.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialog.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace
{
constexpr unsigned kNumberFieldPicture = 1085;
constexpr int kNumberReadClean = 0;
} // namespace

bool KxNumberField::IsNumber(const QString& text, int commaAllowed)
{
    if (text.trimmed().isEmpty()) return true;
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })) return false;
    int error = kNumberReadClean;
    GetDouble(text, 0, 0, commaAllowed, &error);
    return error == kNumberReadClean;
}

bool KxNumberField::Take(kxw::Dialog& dialog, int id, QString& value, KxFeedback& feedback, int commaAllowed,
                         unsigned helpId)
{
    kxw::Ctrl* field = dialog.GetDlgItem(id);
    const QString text = field ? field->GetWindowText() : QString();
    if (IsNumber(text, commaAllowed)) {
        value = text;
        return true;
    }
    feedback.Ask(QStringLiteral("Dialog"), helpId, kNumberFieldPicture, 0, kxw::DataExchange::MsgNumber());
    if (field) dialog.GotoDlgCtrl(field);
    return false;
}

void DDX_Number(kxw::DataExchange& dx, int id, QString& value, int commaAllowed)
{
    kxw::Ctrl* field = dx.PrepareEditCtrl(id);
    if (!dx.m_bSaveAndValidate) {
        if (field) field->SetWindowText(value);
        return;
    }
    const QString text = field ? field->GetWindowText() : QString();
    if (!KxNumberField::IsNumber(text, commaAllowed)) dx.Fail(kxw::DataExchange::MsgNumber());
    value = text;
}
