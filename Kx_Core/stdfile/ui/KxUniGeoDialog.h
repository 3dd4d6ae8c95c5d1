#pragma once
// KxUniGeoDialog: the editor of a user geographic format (geocentric X, Y, Z or longitude, latitude and
// ellipsoidal height), a sheet with the pages "Allgemein" (KxUniGeo1) and "Format" (KxUniGeo2) that works
// on a sample file as the column format editor does. A geographic format always needs a write test.
//
// UI thread only.

#include "framework/ui/KxPropertySheet.h"
#include "stdfile/KxUniGeoFormat.h"
#include "stdfile/ui/KxUniGeo1.h"
#include "stdfile/ui/KxUniGeo2.h"
#include "stdfile/ui/KxUniFormatSheet.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <optional>

class KxData;
class KxUniGeoFile;

class KxUniGeoDialog : public KxPropertySheet, public KxUniFormatSheet
{
public:
    static constexpr unsigned kSessionId = 7310;

    KxUniGeoDialog(KxUniGeoFile* file, const QString& samplePath, KxData* collection, kxw::Wnd* parent = nullptr);
    ~KxUniGeoDialog() override;

    /// Runs the editor as KxUniCorDialog::EditFormat does.
    static QString EditFormat(KxUniGeoFile* file, const QString& samplePath, KxData* collection,
                              const QString* descriptor, const QPoint* position);

    void LoadFormat(const QString& descriptor);
    QString BuildFormat() const;
    void SetPosition(const QPoint* position);
    QString WriteTest() override;
    void GuessSeparator();

    const QString& GetSamplePath() const override { return m_strSamplePath; }
    std::int64_t GetLineCount() const override { return m_nLineCount; }
    char16_t GetLineEnd() const override { return m_cLineEnd; }
    int IsDefinitionLoaded() const { return m_bDefinitionLoaded; }
    int IsWriteTestDone() const { return m_bWriteTestDone; }

    KxUniGeoFormat m_format;
    KxUniGeo1 m_page1;
    KxUniGeo2 m_page2;

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void Refuse(kxw::PropertyPage* page, unsigned picture, unsigned flags, unsigned textId,
                const QString& argument = QString());
    bool NameInUserScope(const QString& name) const;

    KxUniGeoFile* m_pFile = nullptr;
    QString m_strSamplePath;
    std::int64_t m_nLineCount = 0;
    char16_t m_cLineEnd = 13;
    int m_bWriteTestDone = 0;
    KxData* m_pCollection = nullptr;
    int m_bDefinitionLoaded = 0;
    std::optional<QPoint> m_position;
    unsigned m_nSavedEditParam = 0;
};
