#pragma once
// KxZFileSheet: what the raw and the levelling option sheets share: the device sheet's settings (LoadParameters
// before the pages are made, SaveParameters on OK), the title (its own or the type's description), F3 and F4 for
// the file page's View and Edit, and OK: the active page's data, a Z-file that is none of the inputs (else the
// file page to the front and the sheet's refusal message), the device's checks, the settings stored.

#include "rawconv/ui/KxZFilePage.h"

#include "framework/ui/KxPropertySheet.h"

class KxZFileSheet : public KxPropertySheet
{
public:
    /// The message that refuses an input as Z-file: its module, help number and text.
    struct Refusal
    {
        QString module;
        unsigned help;
        unsigned text;
    };

    /// `filePage` is the sheet's own file page (a member made after this base), `accelerators` the table that
    /// gives the page its View and Edit commands.
    KxZFileSheet(KxZFilePage& filePage, unsigned accelerators, Refusal refusal, kxw::Wnd* parent);

    /// Fills the pages from the settings; nothing here.
    virtual void LoadParameters() {}
    /// Stores the values; 0 keeps the sheet open.
    virtual int SaveParameters() { return 1; }

    bool OnInitDialog() override;
    void OnOK() override;
    bool PreTranslateMessage(kxw::Msg& msg) override;

    /// The Z-file name; the write mode 4 (overwrite or create) or 5 (append).
    int GetZFile(QString& zFile) const;
    int GetReport() const { return m_filePage.report; }
    /// Whether the file choice already asked about overwriting the Z-file.
    bool IsOverwriteAnswered() const { return m_filePage.OverwriteAnswered(); }
    /// 1 when the Z-file is none of the input files; else the file page to the front, the refusal and 0.
    int CheckZFile();

protected:
    /// The device's checks of OK after the Z-file's; none here.
    virtual int CheckPages() { return 1; }

    /// The sheet's title; the type's description while empty.
    QString m_title;

private:
    /// Moves the sheet into the screen's free area, its top left corner kept inside when it is the larger.
    void KeepOnScreen();

    KxZFilePage& m_filePage;
    unsigned m_accelerators;
    Refusal m_refusal;
};
