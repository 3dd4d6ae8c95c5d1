// The favourite folders: missing removable volumes leave the list, everything else stays.

#include "dirview/KxFavouriteFolders.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// The verdict depends on where a path lies as well as on its absence: missing folders below
// /media, /run/media and /mnt count as lost volumes, while missing ones below /net and /home do
// not.
TEST(KxFavouriteFolders, OnlyMissingRemovableVolumesAreDropped)
{
    // A folder that really exists gives the counter-case.
    QTemporaryDir existing;
    struct Case
    {
        QString folder;
        bool missing;
    };
    const Case cases[] = {{QStringLiteral("/media/kx-no-such-stick/job/"), true},
                          {QStringLiteral("/run/media/u/kx-gone/"), true},
                          {QStringLiteral("/mnt/kx-unmounted/"), true},
                          {QStringLiteral("/net/kx-share-offline/job/"), false},
                          {QStringLiteral("/home/kx-no-such-user/"), false},
                          {existing.path(), false}};
    for (const Case& c : cases)
        EXPECT_EQ(KxFavouriteFolders::IsMissingVolume(c.folder), c.missing) << c.folder.toStdString();
}
