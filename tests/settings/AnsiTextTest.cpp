/*
 * Checks the conversion between bytes of the Windows ANSI code page and QString in both
 * directions. Decoding is held against a written sample and against Qt's own decoder; encoding is
 * then tested as the inverse of decoding, and for characters that have no byte.
 */
#include "settings/AnsiText.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

#include "tests/support/QStringDrucken.h"

TEST(AnsiText, DecodesTheBytesOfTheCodePageThatDifferFromLatin1)
{
    // Bytes from 0x80 to 0x9F are control characters in Latin-1 but signs such as € (0x80) and „
    // (0x84) here. The ü (0xFC) is the same in both.
    EXPECT_EQ(DekodiereAnsi("Z\x80rich \x84Sch\xFCtzen\x93 \x8A\x9A\x8E\x9E\x9F \x96 \x85"),
              QStringLiteral("Z€rich „Schützen“ ŠšŽžŸ – …"));
}

// Qt decodes windows-1252 where it is built with ICU, as on Linux: it is the second opinion on every byte.
TEST(AnsiText, EveryByteDecodesAsIcuDecodesIt)
{
    // Stateless, so no byte can influence the decoding of the next one.
    QStringDecoder icu(ansiCodepage, QStringConverter::Flag::Stateless);
    if (!icu.isValid())
        GTEST_SKIP() << "this Qt has no windows-1252 decoder";
    for (int wert = 0; wert < 256; ++wert) {
        const char byte = char(wert);
        EXPECT_EQ(DekodiereAnsi(QByteArrayView(&byte, 1)), icu.decode(QByteArrayView(&byte, 1))) << wert;
    }
}

TEST(AnsiText, EveryByteComesBackFromItsCharacter)
{
    QByteArray alle;
    for (int wert = 0; wert < 256; ++wert)
        alle.append(char(wert));
    const QString text = DekodiereAnsi(alle);
    // One UTF-16 unit for each byte, even for the five that windows-1252 leaves unassigned. The
    // round trip below needs them all distinct.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(KodiereAnsi(text), alle);
}

TEST(AnsiText, ACharacterOutsideTheCodePageCannotBeWritten)
{
    // One character without a byte rejects the whole text, also when others could be written, like
    // the € before the emoji.
    for (const QString &text :
         {QStringLiteral("Ā"), QStringLiteral("Łódź"), QStringLiteral("射击"), QStringLiteral("€\U0001F3AF")})
        EXPECT_EQ(KodiereAnsi(text), std::nullopt) << text.toStdString();
    EXPECT_EQ(KodiereAnsi(QStringLiteral("Zürich €")), QByteArray("Z\xFCrich \x80"));
}
