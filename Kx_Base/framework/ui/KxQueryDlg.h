#pragma once
// KxQueryDlg: the window behind QueryBox, on dialog template 1070 (200 x 150 dialog units, buttons
// 1072..1077). OnInitDialog lays the box out by KxQueryLayout in the template's dialog units, converted
// with factors measured on the window (pixels per 100 units), creates the message static 1071, shows the
// picture at (5, 5) and sizes and centres the window over its parent.
//
// Buttons: 1072 ends the box with 1, 1073..1077 with -2..-6; Escape and the close box end it with 2.
// Message 1033 makes the default button (index SetDefaultButton) the default push button with the focus
// and, with the user's mouse placement, puts the pointer on it. F1 shows the help topic (SetHelpID).
//
//   KxQueryDlg box(QStringLiteral("Frage von Dialog"), QStringLiteral("Weiter?|&Ja|&Nein"), parent);
//   box.SetPicture(1075);
//   box.SetDefaultButton(1);
//   const std::int64_t result = box.DoModal();

#include "framework/ui/KxDialog.h"
#include "platform/KxCtrl.h"

#include <QPointer>
#include <QRect>
#include <QString>

class QLabel;

class KxQueryDlg : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 1070;
    static constexpr int kMessageId = 1071;
    static constexpr int kFirstButtonId = 1072;

    /// A box with its caption and its formatted text (message, then the button labels after "|").
    KxQueryDlg(const QString& caption, const QString& text, kxw::Wnd* parent);

    /// Picture number 1050..1115 (0: none); the size for the screen resolution is chosen when it shows.
    void SetPicture(unsigned picture) { m_nPicture = picture; }
    /// The 0-based index of the default button.
    void SetDefaultButton(int index) { m_nDefault = index; }

    bool OnInitDialog() override;

    /// Pixels per 100 dialog units, measured in OnInitDialog.
    int GetHorizontalFactor() const { return m_nHFactor; }
    int GetVerticalFactor() const { return m_nVFactor; }

    KXW_DECLARE_MAP();

protected:
    /// Message 1033: the default button gets the default style and the focus, then KxDialog's handling.
    kxw::LRESULT OnQuerySetActive();
    void OnButton(unsigned id);

private:
    /// A rectangle in dialog units to pixels by the measured factors (traced).
    QRect SetRect(const QRect& dlu) const;
    void MeasureFactors();
    void ShowPicture();
    void SizeWindow(int width, int height);
    void CreateMessage(const QRect& rect);
    void PlaceButtons(const QList<QRect>& rects);

    QString m_strCaption;
    QString m_strText;
    unsigned m_nPicture = 0;
    int m_nDefault = 0;
    int m_nHFactor = 0;
    int m_nVFactor = 0;
    kxw::Static m_message;
    QPointer<QLabel> m_picture;
    int m_nButtons = 0;
    kxw::Wnd* m_pParent = nullptr;
    /// The window rectangle chosen in OnInitDialog; 1033 puts the shown window there again, since
    /// DoModal centres it after OnInitDialog.
    QRect m_placed;
};
