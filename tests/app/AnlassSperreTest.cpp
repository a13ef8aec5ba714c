/*
 * Checks that an event folder can be held by one TAnlassSperre at a time and that its lock file is
 * kept away from the folder. The fixture points XDG_RUNTIME_DIR at a temporary folder for each
 * test, and the locks are taken and released through the lifetime of the objects.
 */
#include "app/AnlassSperre.h"

#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include "tests/support/ArbeitsVerzeichnis.h"
#include "tests/support/QStringDrucken.h"
#include "tests/support/Umgebung.h"

using TErgebnis = TAnlassSperre::TErgebnis;

// The user's runtime folder, one of the test's own, so that the tests leave no lock file in the real one.
class AnlassSperre : public testing::Test
{
protected:
    // Must be declared before laufzeitOrdner, whose initialiser reads its path; in reverse order
    // of destruction the folder also outlasts the variable.
    QTemporaryDir laufzeit;
    TUmgebungsVariable laufzeitOrdner{"XDG_RUNTIME_DIR", QFile::encodeName(laufzeit.path())};
};

// A lock is one open file's: a second try in the same process is refused as one from another process
// is, so that these cases need no second program.
TEST_F(AnlassSperre, TheFolderIsHeldOnceHoweverItIsNamedAndFreeAgainWhenItsHolderGoes)
{
    TArbeitsVerzeichnis verzeichnis;
    const QString anlass = verzeichnis.Pfad(QStringLiteral("anlass"));
    // The subfolder must exist for "anlass/unter/.." to lead back to the event folder.
    ASSERT_TRUE(QDir().mkpath(anlass + QStringLiteral("/unter")));
    ASSERT_TRUE(QFile::link(anlass, verzeichnis.Pfad(QStringLiteral("verknuepft"))));
    ASSERT_TRUE(QDir().mkpath(verzeichnis.Pfad(QStringLiteral("anderer"))));

    // Held by pointer so that the lock can be released in the middle of the test.
    auto erste = std::make_unique<TAnlassSperre>(anlass);
    ASSERT_EQ(erste->Ergebnis(), TErgebnis::gehalten) << erste->Meldung().toStdString();
    EXPECT_TRUE(erste->Meldung().isEmpty());

    // Five names of one folder: plain, with a trailing slash, by way of a subfolder, through a
    // link, and relative, which relies on verzeichnis being the working directory.
    const QString schreibweisen[] = {anlass, anlass + QStringLiteral("/"), anlass + QStringLiteral("/unter/.."),
                                     verzeichnis.Pfad(QStringLiteral("verknuepft")), QStringLiteral("anlass")};
    for (const QString &name : schreibweisen) {
        // Each refused try ends with its round, so the next round also shows that its end did not
        // free the first lock.
        const TAnlassSperre zweite(name);
        EXPECT_EQ(zweite.Ergebnis(), TErgebnis::besetzt) << name.toStdString();
        // The message repeats the folder as the caller named it, not the resolved path.
        EXPECT_EQ(
            zweite.Meldung(),
            QStringLiteral("Im Ordner \"%1\" läuft schon eine Anzeige der Rangliste; eine zweite startet dort nicht")
                .arg(QDir::toNativeSeparators(name)));
    }
    // Taken while the first lock is still held: the lock is per folder, not per process or user.
    EXPECT_EQ(TAnlassSperre(verzeichnis.Pfad(QStringLiteral("anderer"))).Ergebnis(), TErgebnis::gehalten);

    erste.reset();
    EXPECT_EQ(TAnlassSperre(anlass).Ergebnis(), TErgebnis::gehalten);
}

TEST_F(AnlassSperre, TheLockFileLiesOutsideTheEventFolderWhichStaysAsItWas)
{
    TArbeitsVerzeichnis verzeichnis;
    const TAnlassSperre sperre(verzeichnis.Pfad());
    ASSERT_EQ(sperre.Ergebnis(), TErgebnis::gehalten);
    // Hidden entries are included, or a lock file with a leading dot would go unnoticed.
    EXPECT_TRUE(QDir(verzeichnis.Pfad()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    const QFileInfo datei(TAnlassSperre::SperrDatei(verzeichnis.Pfad()));
    EXPECT_TRUE(datei.isFile());
    EXPECT_EQ(datei.absolutePath(), laufzeit.path());
    // No group or other bit may be set: the lock file is for its owner alone.
    EXPECT_EQ(datei.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions());
}
