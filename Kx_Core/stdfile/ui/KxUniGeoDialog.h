#pragma once
// KxUniGeoDialog: the editor of a user geographic format (geocentric X, Y, Z or longitude, latitude and
// ellipsoidal height), a sheet with the pages "Allgemein" (KxUniGeo1) and "Format" (KxUniGeo2) that works
// on a sample file as the column format editor does. A geographic format always needs a write test.
//
// UI thread only.

#include "stdfile/KxUniGeoFormat.h"
#include "stdfile/ui/KxUniGeo1.h"
#include "stdfile/ui/KxUniGeo2.h"
#include "stdfile/ui/KxUniFormatSheet.h"

#include <QPoint>
#include <QString>
#include <cstdint>

class KxData;
class KxUniGeoFile;

class KxUniGeoDialog : public KxUniFormatSheet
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
    QString WriteTest() override;
    void GuessSeparator();

    KxUniGeoFormat m_format;
    KxUniGeo1 m_page1;
    KxUniGeo2 m_page2;

    bool OnInitDialog() override;
    void OnOK() override;

private:
    KxUniGeoFile* m_pFile = nullptr;
};
