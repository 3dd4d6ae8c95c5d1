// Cut and fill whose scratch records cannot all be written: with the file size limited, as a full disk limits it,
// the run gives no result instead of the sums of the triangles before the failed write.

#include "model/KxDtmVolumes.h"

#include "points/KxPointArray.h"

#include <QString>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace
{
/// A model over its own store: a 20 x 20 grid of 5 m with heights on a plane, the later one shifted by half a cell.
struct ScratchModel
{
    ScratchModel(double offset, double lift)
    {
        int number = 0;
        for (int i = 0; i < 20; ++i) {
            for (int j = 0; j < 20; ++j) {
                const std::u16string name = QString::number(++number).toStdU16String();
                const double x = offset + 5.0 * i + 0.01 * (j % 3), y = offset + 5.0 * j + 0.01 * (i % 4);
                store.AddPoint(name.c_str(), 0x7 | KxPointArray::kDtmPoint, x, y, lift + 0.01 * x, nullptr, nullptr,
                               -1, nullptr, 1);
            }
        }
        built = model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0) == 1;
    }

    KxPointArray store{1000, 0};
    KxDtmBase model{nullptr, &store};
    bool built = false;
};

/// Limits the size of files this process writes for as long as it lives; a write beyond fails instead of ending
/// the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_before;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
    void (*m_handler)(int) = nullptr;
};

TEST(KxDtmVolumeScratch, RecordsThatCannotAllBeWrittenGiveNoResult)
{
    ScratchModel earlier(0.0, 10.0);
    ScratchModel later(2.5, 11.0);
    ASSERT_TRUE(earlier.built && later.built);
    {
        KxDtmVolumes whole(later.model, &earlier.model, {});
        ASSERT_EQ(whole.Run(KxFeedback::Default()), 1);
        EXPECT_GT(whole.Totals().plusVolume, 1000.0);
    }
    // The records of this pair take far more than 16 KB, the file may hold only 4 KB.
    KxDtmVolumes volumes(later.model, &earlier.model, {});
    int result = -1;
    {
        const FileSizeLimit limit(4096);
        result = volumes.Run(KxFeedback::Default());
    }
    EXPECT_EQ(result, 0);
}
} // namespace
