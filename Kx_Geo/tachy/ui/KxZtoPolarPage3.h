#pragma once
// KxZtoPolarPage3: page 21900 "Richtungen" of the conversion options: whether the first target is reduced to
// direction 0, whether a target is renamed instead of a change of circle position, whether a new point always
// starts in face I, and the direction tolerance on 100 m (constant and distance-dependent, gon).
//
// UI thread only.

#include "controls/ui/KxHexEdit.h"
#include "framework/ui/KxPropertyPage.h"

#include <QString>

class KxZtoPolarPage3 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 21900;
    static constexpr int kFirstZeroId = 21901;
    static constexpr int kRenameId = 21902;
    static constexpr int kFaceOneId = 21903;
    static constexpr int kDistanceTolId = 21904;
    static constexpr int kConstantTolId = 21905;

    KxZtoPolarPage3();

    int m_firstZero = 0;     ///< key AZNULL
    int m_rename = 0;        ///< key RENAME
    int m_faceOne = 0;       ///< a new point starts in face I
    QString m_constantTol;   ///< gon
    QString m_distanceTol;   ///< gon

    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    KxHexEdit m_constantEdit;
    KxHexEdit m_distanceEdit;
};
