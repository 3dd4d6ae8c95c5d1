#pragma once
// KxGpsFieldbookPage1: the page "Datei" (template 21600) of the GNSS fieldbook sheet: the measurement file (button
// 21601, read-only path 21542) and its GNSS type. Every sheet starts with no type, so the file choice preselects
// the default GNSS type; the native GNSS baseline file holds no field record and is refused (message 21061).

#include "framework/ui/KxPropertyPage.h"

#include <QString>

class KxGpsFieldbookPage1 : public KxPropertyPage
{
public:
    KxGpsFieldbookPage1();
    ~KxGpsFieldbookPage1() override;

    const QString& Path() const { return m_path; }
    unsigned Type() const { return m_type; }
    const QString& TypeDescription() const { return m_typeText; }
    /// Takes a measurement file of a type as the file choice does.
    void SetFile(const QString& path, unsigned type);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnChooseFile();

    KXW_DECLARE_MAP();

private:
    QString m_path;
    QString m_typeText;
    unsigned m_type = 0;
};
