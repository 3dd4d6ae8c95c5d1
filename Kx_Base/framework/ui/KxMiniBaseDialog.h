#pragma once
// KxMiniBaseDialog: the small box that asks for one value (a name, a number, a scale, a password): one
// edit field 2031 and OK, placed where the caller says, with the question as the caption.
//
//   KxMiniDialog box(QPoint(400, 300), QStringLiteral("Neuer Name"), name, parent, 40, nullptr);
//   if (box.DoModal() == kxw::IDOK)
//       name = box.GetText();
//
// OnInitDialog widens the box (edit field and OK move with it) to the prompt or the value measured in a
// bold 9-point font plus 30 points, at most 800 pixels wide; appends "?" to a prompt that lacks it and
// shows it as the caption; limits the field to the maximum length (when above 0); moves the box to the
// position. With special focus 1 only the name part of a file name (before its extension) is selected.
// A filter rewrites the text after every change and keeps the caret after what the user typed. OK
// stores the box's top-left as the position and the text as the value; Cancel leaves the value.
//
// Templates 2030 (plain edit field) and 2031 (password field), 129 x 15 dialog units, caption "Frage?".

#include "framework/ui/KxDialog.h"
#include "platform/KxCtrl.h"

#include <QPoint>
#include <QString>

class KxMiniBaseDialog : public KxDialog
{
public:
    /// Rewrites the field's text after every change.
    using Filter = QString (*)(const QString&);

    static constexpr int kEditId = 2031;

    /// The value: the initial text, after OK the entered text.
    const QString& GetText() const { return m_strValue; }
    /// 1: select only the name part of a file name when the box opens.
    void SetSpecialFocus(int specialFocus) { m_nSpecialFocus = specialFocus; }
    /// Top-left of the box in screen coordinates; after OK where the user left it.
    QPoint GetPosition() const { return m_position; }

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

protected:
    KxMiniBaseDialog(unsigned templateId, QPoint position, unsigned promptId, const QString& value,
                     kxw::Wnd* parent, int maxLength, Filter filter);
    KxMiniBaseDialog(unsigned templateId, QPoint position, const QString& prompt, const QString& value,
                     kxw::Wnd* parent, int maxLength, Filter filter);

    void OnChanged();
    /// Message 1033: the box to its position again, then KxDialog's handling.
    kxw::LRESULT OnPlaced();

    QPoint m_position;
    QString m_strPrompt;
    kxw::Edit m_edit;
    QString m_strValue;
    int m_nMaxLength = 0;
    Filter m_pFilter = nullptr;
    int m_nBusy = 0;
    int m_nSpecialFocus = 0;

private:
    /// Width in pixels the prompt or the value needs: bold 9 points, + 30 points, at most 800.
    int WantedWidth() const;
    void Widen(int by);
    void SelectNamePart();
};
