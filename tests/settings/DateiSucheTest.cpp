/*
 * Checks the search for a file whose name may be written in another letter case on disk. Each case
 * sets up a fresh working directory, asks both FindeDatei() and a TDateiSuche, then moves the
 * files into a subfolder and asks again with a path.
 */
#include "settings/DateiSuche.h"

#include <vector>

#include <QDir>
#include <QFileInfo>

#include <gmock/gmock.h>

#include "tests/support/ArbeitsVerzeichnis.h"
#include "tests/support/QStringDrucken.h"

namespace {

// One directory and one search in it. When nothing fits, gefunden is the name as asked for, so the
// caller always gets a name to open or to report.
struct TSuchFall
{
    const char *name;
    std::vector<const char *> dateien;
    std::vector<const char *> ordner;
    const char *gesucht;
    const char *gefunden;
};

TEST(DateiSuche, FindsAFileInAnyCaseWithTheNameAsWrittenFirst)
{
    {
        // Windows finds every spelling by itself, and two spellings cannot stand side by side there.
        const TArbeitsVerzeichnis probe;
        // If the file klein also answers to KLEIN, the file system ignores case and the cases
        // below cannot be set up. The probe has its own block, so its directory is gone before the
        // cases make theirs.
        probe.Schreibe(QStringLiteral("klein"), "x");
        if (QFileInfo::exists(QStringLiteral("KLEIN")))
            GTEST_SKIP() << "this file system does not tell letter case apart";
    }
    // The exact spelling wins over the others. Without it the smallest character codes win:
    // SPONSORING1.JPG comes before Sponsoring1.JPG because P (0x50) is less than p (0x70). Folders
    // do not count as a find.
    const TSuchFall faelle[] = {
        {"as written", {"FCONFIG.DAT"}, {}, "FCONFIG.DAT", "FCONFIG.DAT"},
        {"in small letters", {"fconfig.dat"}, {}, "FCONFIG.DAT", "fconfig.dat"},
        {"as written beside another case",
         {"fconfig.dat", "FCONFIG.DAT", "Fconfig.dat"},
         {},
         "FCONFIG.DAT",
         "FCONFIG.DAT"},
        {"of two other cases the first by character code",
         {"sponsoring1.jpg", "SPONSORING1.JPG", "Sponsoring1.JPG"},
         {},
         "Sponsoring1.jpg",
         "SPONSORING1.JPG"},
        {"none in any case", {"FCONFIG.BAK"}, {}, "FCONFIG.DAT", "FCONFIG.DAT"},
        {"a folder in another case is passed over",
         {"Sprach_Tabelle.fra"},
         {"SPRACH_TABELLE.fra"},
         "SPRACH_TABELLE.FRA",
         "Sprach_Tabelle.fra"},
        {"only a folder in another case", {}, {"fconfig.dat"}, "FCONFIG.DAT", "FCONFIG.DAT"},
    };
    for (const TSuchFall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        const TArbeitsVerzeichnis verzeichnis;
        for (const char *datei : fall.dateien)
            verzeichnis.Schreibe(QString::fromLatin1(datei), "x");
        // The folders stay at the top level; only the files are moved further down.
        for (const char *ordner : fall.ordner)
            ASSERT_TRUE(QDir().mkdir(QString::fromLatin1(ordner)));
        const QString gesucht = QString::fromLatin1(fall.gesucht);

        EXPECT_EQ(FindeDatei(gesucht), QString::fromLatin1(fall.gefunden));
        EXPECT_EQ(TDateiSuche().Finde(gesucht), QString::fromLatin1(fall.gefunden));
        // After the move the top level holds none of the files, so a find can only come from the
        // folder in the path.
        ASSERT_TRUE(QDir().mkdir(QStringLiteral("unter")));
        for (const char *datei : fall.dateien)
            ASSERT_TRUE(
                QDir().rename(QString::fromLatin1(datei), QStringLiteral("unter/") + QString::fromLatin1(datei)));
        // The folder part comes back unchanged in front of the name, also when no file fits.
        EXPECT_EQ(FindeDatei(QStringLiteral("unter/") + gesucht),
                  QStringLiteral("unter/") + QString::fromLatin1(fall.gefunden))
            << "in a folder that the path names";
    }
}

} // namespace
