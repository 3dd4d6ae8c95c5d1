#pragma once
// KxBinCharDialog: the binary character window (dialog 1380, "Binäres Zeichen 0-31"): the control codes 0 to 31
// in a list (the picture a DOS PC showed for the code, decimal, hexadecimal, octal, bits, mnemonic); choosing a row
// or typing its code selects it, and "&Einfügen" puts the code at the caret. Settings "BCHARDLG". See KxCharDialog.
//
// UI thread only.

#include "editor/ui/KxCharDialog.h"

#include <QImage>

class KxBinCharDialog : public KxCharDialog
{
public:
    static constexpr unsigned kTemplateId = 1380;

    KxBinCharDialog(KxEditCore* editor, KxFieldEvent* event, int insertMode);

    /// The mnemonic of a control code (0 "NULL", 5 "ENQU", 6 "ACKN", 7 "BELL", the others as ASCII names them).
    static QString Mnemonic(int code);
    /// The character a DOS PC showed for a control code (code page 437; code 0 a blank).
    static QChar DosGlyph(int code);
    /// The pictures of the codes 0 to 31 side by side, 16 by 16 pixels each, black on white (white is
    /// transparent), each within the middle twelve rows of its square.
    static const QImage& GlyphStrip();

protected:
    void FillList() override;
    void CodeChanged() override;
    void RowChosen(int row) override;
    int CharacterOf(int code) override;
};
