// KxDtmDeviceOutput: what an ostream writes reaches the device whole and in order across its pieces of 1 MB, in
// single characters and in long runs; a device that takes fewer bytes makes Finish false.

#include "model/KxDtmDeviceOutput.h"

#include "KxDtmShortDevice.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

namespace kxdtmdeviceoutputtest
{
/// 3 MB and a bit of text: characters one by one and runs longer than a piece, mixed.
std::string WriteMixed(std::ostream& out)
{
    std::string expected;
    for (int k = 0; k < 3; ++k) {
        const std::string run(KxDtmDeviceOutput::kPieceSize - 3 + static_cast<std::size_t>(k) * 7,
                              static_cast<char>('a' + k));
        out << run;
        expected += run;
        for (char c = '0'; c <= '9'; ++c) {
            out.put(c);
            expected += c;
        }
    }
    const std::string longer(2 * KxDtmDeviceOutput::kPieceSize + 5, 'z');
    out.write(longer.data(), static_cast<std::streamsize>(longer.size()));
    return expected + longer;
}
} // namespace kxdtmdeviceoutputtest

TEST(KxDtmDeviceOutputTest, DeviceGetsEveryByteInOrderAcrossPieces)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    KxDtmDeviceOutput output(buffer);
    std::ostream out(&output);

    const std::string expected = kxdtmdeviceoutputtest::WriteMixed(out);

    ASSERT_TRUE(output.Finish());
    ASSERT_EQ(static_cast<std::size_t>(bytes.size()), expected.size());
    EXPECT_TRUE(bytes.toStdString() == expected);
}

TEST(KxDtmDeviceOutputTest, DeviceTakingFewerBytesFails)
{
    std::ostringstream probe;
    const auto total = static_cast<qint64>(kxdtmdeviceoutputtest::WriteMixed(probe).size());
    // Short in the first piece, at the end of a piece, by the last byte; and room for all.
    for (const qint64 room : {qint64(10), static_cast<qint64>(KxDtmDeviceOutput::kPieceSize), total - 1, total}) {
        KxDtmShortDevice device(room);
        KxDtmDeviceOutput output(device);
        std::ostream out(&output);
        kxdtmdeviceoutputtest::WriteMixed(out);
        EXPECT_EQ(output.Finish(), room == total) << room;
    }
}
