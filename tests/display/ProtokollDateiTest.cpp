/*
 * Checks the log file on real files in a temporary folder: that lines are appended at once, that a
 * size bound moves the full file aside as the one older file, and that a failed write does not
 * stop later ones. Each test has its own empty folder. The tests of the bound pass a small number
 * of bytes to the constructor, so a few short lines reach it.
 */
#include "display/ProtokollDatei.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

// Returns "(none)" for a file that cannot be opened, which keeps a missing file apart from an
// empty one.
QByteArray Inhalt(const QString &pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray("(none)");
}

class ProtokollDatei : public testing::Test
{
protected:
    // Must stay the first member, as both paths below are built from it; its destructor removes
    // the folder with its files.
    QTemporaryDir ordner_;
    // A folder that does not exist yet, as %LOCALAPPDATA%\Rangliste before the first start.
    const QString pfad_ = ordner_.filePath(QStringLiteral("Rangliste/Rangliste.log"));
    const QString aeltere_ = ordner_.filePath(QStringLiteral("Rangliste/Rangliste.alt.log"));
};

TEST_F(ProtokollDatei, LinesGoIntoTheFileAtOnceInItsOwnNewFolder)
{
    TProtokollDatei datei(pfad_);
    datei.Schreibe("2026-12-18 20:00:00 eins\n");
    EXPECT_EQ(Inhalt(pfad_), "2026-12-18 20:00:00 eins\n") << "readable while the program runs";
    datei.Schreibe("2026-12-18 20:00:01 zwei\n");
    EXPECT_EQ(Inhalt(pfad_), "2026-12-18 20:00:00 eins\n2026-12-18 20:00:01 zwei\n");
    EXPECT_FALSE(QFile::exists(aeltere_));
}

TEST_F(ProtokollDatei, ALaterStartGoesOnWhereTheLastOneStopped)
{
    // Each temporary object ends with its statement and so stands for one run of the program.
    TProtokollDatei(pfad_).Schreibe("gestern\n");
    TProtokollDatei(pfad_).Schreibe("heute\n");
    EXPECT_EQ(Inhalt(pfad_), "gestern\nheute\n");
}

TEST_F(ProtokollDatei, ALineThatWouldPassTheBoundBeginsANewFileAndOneOlderIsKept)
{
    TProtokollDatei datei(pfad_, 10);
    datei.Schreibe("aaaa\n");
    // 5 + 5 bytes make 10, which still fits; the next line would make 15 and moves the file aside
    // first.
    datei.Schreibe("bbbb\n"); // exactly the bound
    EXPECT_EQ(Inhalt(pfad_), "aaaa\nbbbb\n");
    datei.Schreibe("cccc\n");
    EXPECT_EQ(Inhalt(pfad_), "cccc\n");
    EXPECT_EQ(Inhalt(aeltere_), "aaaa\nbbbb\n");
    datei.Schreibe("dddd\n");
    datei.Schreibe("eeee\n");
    EXPECT_EQ(Inhalt(pfad_), "eeee\n");
    EXPECT_EQ(Inhalt(aeltere_), "cccc\ndddd\n") << "the one before is dropped";
    // Two files remain after two changes, so no third generation is left under another name.
    EXPECT_EQ(QDir(ordner_.filePath(QStringLiteral("Rangliste"))).entryList(QDir::Files).size(), 2);
}

TEST_F(ProtokollDatei, ALineLongerThanTheBoundStillGoesIntoAFileOfItsOwn)
{
    TProtokollDatei datei(pfad_, 10);
    datei.Schreibe("kurz\n");
    // 22 bytes fit no file of 10, so the line is written whole into a new one, and the next line,
    // however short, starts another.
    datei.Schreibe("eine sehr lange Zeile\n");
    EXPECT_EQ(Inhalt(pfad_), "eine sehr lange Zeile\n");
    datei.Schreibe("x\n");
    EXPECT_EQ(Inhalt(pfad_), "x\n");
    EXPECT_EQ(Inhalt(aeltere_), "eine sehr lange Zeile\n");
}

TEST_F(ProtokollDatei, AFileFromAnEarlierStartCountsTowardsTheBound)
{
    TProtokollDatei(pfad_).Schreibe("123456789\n");
    TProtokollDatei datei(pfad_, 12);
    // The 10 bytes found on disk and these 4 make 14, above 12; counting only what this object
    // wrote would give 4 and append.
    datei.Schreibe("abc\n");
    EXPECT_EQ(Inhalt(pfad_), "abc\n");
    EXPECT_EQ(Inhalt(aeltere_), "123456789\n");
}

TEST_F(ProtokollDatei, AFolderThatCannotBeMadeLosesTheLineAndTheNextLineTriesAgain)
{
    // A file where the folder would be.
    QFile im_weg(ordner_.filePath(QStringLiteral("Rangliste")));
    ASSERT_TRUE(im_weg.open(QIODevice::WriteOnly));
    im_weg.close();
    TProtokollDatei datei(pfad_);
    datei.Schreibe("verloren\n");
    ASSERT_TRUE(QFile::remove(im_weg.fileName()));
    // The same object succeeds once the obstacle is gone, so a failure must not be remembered; the
    // lost line is not written later.
    datei.Schreibe("angekommen\n");
    EXPECT_EQ(Inhalt(pfad_), "angekommen\n");
}

TEST(ProtokollDateiName, TheOlderFileKeepsTheSuffixSoThatNotepadOpensIt)
{
    // Only the name is worked out, so no file or fixture is needed: ".alt" goes in before the last
    // suffix.
    EXPECT_EQ(TProtokollDatei::AeltereDatei(QStringLiteral("C:/Users/a/AppData/Local/Rangliste/Rangliste.log")),
              QStringLiteral("C:/Users/a/AppData/Local/Rangliste/Rangliste.alt.log"));
}

} // namespace
