#pragma once
// KxRawFormatDialog: the small dialog of the device formats without an option sheet (DB80 6380, CADdy 6390,
// EF800 6391, Minka 6400, CARD/1 6401, LSS 6402): the input files (6381, read-only), the Z-file that receives
// the conversion (6383, with the file choice 6382), overwrite or append (6384, 6385; enabled only for an
// existing non-empty Z-file) and the report (6386, off at the start). OK refuses a Z-file that is one of the
// input files (message 6382). There is no Cancel button; closing the window or Escape cancels.
// KxFormatCaddyDialog adds the three-digit codes (6391), kept in section "FormatCaddyDialog".

#include "rawconv/KxRawReformatDriver.h"

#include "framework/ui/KxDialog.h"

#include <QString>
#include <QStringList>

class KxRawFormatDialog : public KxDialog
{
public:
    /// The dialog of raw type 12, 13, 14, 15, 18 or 19 for the input files (at least one).
    KxRawFormatDialog(unsigned rawType, const QStringList& files, kxw::Wnd* parent);

    /// The template of a raw type; 0 for a type without one.
    static unsigned TemplateOf(unsigned rawType);

    /// The Z-file name; the write mode 4 (overwrite or create) or 5 (append).
    int GetZFile(QString& zFile) const;
    int GetReport() const { return m_report; }
    /// The Z-file, write mode and report as the reformat driver takes them.
    KxRawReformatTarget GetTarget() const;
    /// 1 when the Z-file is none of the input files; else message 6382, the focus on the Z-file and 0.
    int CheckZFile();

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnZFile();
    void OnChangeZFile();

    KXW_DECLARE_MAP();

protected:
    /// Enables the two radio buttons for an existing non-empty Z-file (append only when the mode is 5), else
    /// selects overwrite.
    void UpdateWriteMode();

private:
    QStringList m_files;
    QString m_inputText;
    QString m_zFile;
    /// The Z-file last taken from the file choice.
    QString m_chosenZFile;
    int m_append = 0;
    int m_writeMode = 4;
    int m_report = 0;
    bool m_initialised = false;
};

class KxFormatCaddyDialog : public KxRawFormatDialog
{
public:
    KxFormatCaddyDialog(const QStringList& files, kxw::Wnd* parent);

    bool IsCode3() const { return m_code3 != 0; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    int m_code3 = 0;
};
