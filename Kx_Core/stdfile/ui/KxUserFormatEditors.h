#pragma once
// KxUserFormatEditors: the user-format editors of the program (the sheets KxUniCorDialog and KxUniGeoDialog)
// installed for the file-type registry while the object lives; the editor installed before comes back when
// it goes.
//
// UI thread only.

#include "stdfile/KxUserFormatEditor.h"

class KxUserFormatEditors : public KxUserFormatEditor
{
public:
    KxUserFormatEditors();
    ~KxUserFormatEditors() override;
    KxUserFormatEditors(const KxUserFormatEditors&) = delete;
    KxUserFormatEditors& operator=(const KxUserFormatEditors&) = delete;

    QString EditColumnFormat(const QString& samplePath, int flags, const QString* descriptor) override;
    QString EditGeoFormat(const QString& samplePath) override;

private:
    KxUserFormatEditor* m_pPrevious = nullptr;
};
