/*
 * Checks the bytes LhaArchive writes for an uncompressed member, first field by field and then by
 * letting the separate lha program test, list and unpack the archive. A shared mistake in writer
 * and field checks would thus still show up in the tool's result.
 */
#include "LhaArchive.h"
#include "LhaTool.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads a little-endian 16-bit value. The casts keep a byte of 0x80 or more from being
// sign-extended into the upper bits.
unsigned U16(const QByteArray& bytes, qsizetype at)
{
    return unsigned(std::uint8_t(bytes[at])) | unsigned(std::uint8_t(bytes[at + 1])) << 8;
}

} // namespace

TEST(LhaArchive, Crc16IsTheArcChecksum)
{
    EXPECT_EQ(LhaArchive::Crc16("123456789"), 0xBB3D);
    EXPECT_EQ(LhaArchive::Crc16(QByteArray()), 0);
}

TEST(LhaArchive, LevelTwoHeaderCarriesSizesLevelAndItsOwnCrc)
{
    struct Case
    {
        const char* label;
        qsizetype nameLength;
    };
    // 26 base bytes + 5 (CRC header) + 3 + name: 222 makes 256, whose zero low byte needs a pad.
    const Case cases[] = {{"short name", 5}, {"size with a zero low byte", 222}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LhaArchive::Member member{QByteArray(c.nameLength, 'a'), QByteArray("data\r\n"), 1700000000};
        const QByteArray bytes = LhaArchive::StoredMember(member);
        const unsigned headerSize = U16(bytes, 0);
        // A zero byte where a header should begin means the end of an LHA archive, so a size of
        // 256 (0x0100) would hide the member.
        EXPECT_NE(headerSize & 0xFF, 0u);
        EXPECT_EQ(bytes.size(), qsizetype(headerSize) + member.data.size());
        EXPECT_EQ(bytes.mid(2, 5), QByteArray("-lh0-"));
        EXPECT_EQ(bytes[20], char(2));
        EXPECT_EQ(U16(bytes, 21), LhaArchive::Crc16(member.data));
        // The header CRC is taken over the header with its own field zero.
        QByteArray header = bytes.left(headerSize);
        // Read before the field is cleared below. It sits at 27 because the 26 base bytes are
        // followed by one type byte.
        const unsigned stored = U16(header, 27);
        header[27] = header[28] = 0;
        EXPECT_EQ(stored, LhaArchive::Crc16(header));
        EXPECT_EQ(bytes.right(member.data.size()), member.data);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.lzh"));
        WriteBytes(path, LhaArchive::StoredArchive({member}));
        EXPECT_EQ(RunLha({QStringLiteral("t"), path}).exitCode, 0);
        EXPECT_TRUE(RunLha({QStringLiteral("l"), path}).out.contains(member.name));
        EXPECT_EQ(RunLha({QStringLiteral("pq"), path}).out, member.data);
    }
}
