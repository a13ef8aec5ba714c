/*
 * Checks how Rangliste.ini is read from the working directory: lookup by section and key, the text
 * encoding, and the errors for malformed lines. Each test first sets up a temporary working
 * directory, writes the file if it needs one, and only then constructs TRanglisteIni, because the
 * constructor does the reading and throws on a bad line.
 */
#include "settings/RanglisteIni.h"

#include <gmock/gmock.h>

#include "tests/support/ArbeitsVerzeichnis.h"
#include "tests/support/QStringDrucken.h"

using testing::HasSubstr;

TEST(RanglisteIni, AMissingFileHasNoValues)
{
    TArbeitsVerzeichnis verzeichnis;
    TRanglisteIni ini;
    EXPECT_FALSE(ini.IstVorhanden());
    EXPECT_FALSE(ini.Wert(QStringLiteral("Datenbank"), QStringLiteral("Server")));
}

TEST(RanglisteIni, ReadsSectionsAndKeysRegardlessOfCaseWithValuesAsWritten)
{
    TArbeitsVerzeichnis verzeichnis;
    // The content mixes a UTF-8 byte order mark, both comment signs, CRLF and LF line ends, and
    // spaces around a key and its value.
    verzeichnis.Schreibe(QStringLiteral("Rangliste.ini"),
                         "\xEF\xBB\xBF; Anzeige im Schützenhaus\r\n"
                         "[Datenbank]\r\n"
                         "  Server = localhost \r\n"
                         "Passwort=a=b;c#d\\e\r\n"
                         "\r\n"
                         "# leer erlaubt\n"
                         "[ANZEIGE]\n"
                         "Skalierung=1.5\n"
                         "Leer=\n");
    TRanglisteIni ini;
    EXPECT_TRUE(ini.IstVorhanden());
    EXPECT_EQ(ini.Wert(QStringLiteral("datenbank"), QStringLiteral("SERVER")), QStringLiteral("localhost"));
    // Only the first = separates key and value. Later =, ; and # characters and the backslash
    // belong to the value.
    EXPECT_EQ(ini.Wert(QStringLiteral("Datenbank"), QStringLiteral("Passwort")), QStringLiteral("a=b;c#d\\e"));
    EXPECT_EQ(ini.Wert(QStringLiteral("Anzeige"), QStringLiteral("Skalierung")), QStringLiteral("1.5"));
    // A key with nothing after the = has an empty value, whereas a key that is absent from its
    // section, as in the next check, has none.
    EXPECT_EQ(ini.Wert(QStringLiteral("Anzeige"), QStringLiteral("Leer")), QString());
    EXPECT_FALSE(ini.Wert(QStringLiteral("Anzeige"), QStringLiteral("Server")));
    EXPECT_THAT(ini.Schluessel(QStringLiteral("Datenbank")), testing::UnorderedElementsAre("Server", "Passwort"));
}

TEST(RanglisteIni, AnsiTextIsReadWhereTheFileIsNoUtf8)
{
    TArbeitsVerzeichnis verzeichnis;
    // The byte FC cannot occur in UTF-8, so the file is taken as ANSI text, where it is ü.
    verzeichnis.Schreibe(QStringLiteral("Rangliste.ini"), "[Datenbank]\nBenutzer=Sch\xfctze\n");
    EXPECT_EQ(TRanglisteIni().Wert(QStringLiteral("Datenbank"), QStringLiteral("Benutzer")), QStringLiteral("Schütze"));
}

TEST(RanglisteIni, AMalformedLineIsAnErrorNamingFileAndLine)
{
    const std::pair<const char *, const char *> faelle[] = {
        {"[Datenbank]\nServer localhost\n", "Rangliste.ini, Zeile 2: erwartet wird Schlüssel=Wert"},
        {"Server=localhost\n", "Zeile 1: der Schlüssel steht vor jedem [Abschnitt]"},
        {"[Datenbank\n", "Zeile 1: ein Abschnitt wird als [Name] geschrieben"},
        {"[Datenbank]\nPort=1\nport=2\n", "Zeile 3: der Schlüssel port steht zweimal"},
        {"[Datenbank]\n=3050\n", "Zeile 2: erwartet wird Schlüssel=Wert"},
    };
    for (const auto &[inhalt, meldung] : faelle) {
        TArbeitsVerzeichnis verzeichnis;
        verzeichnis.Schreibe(QStringLiteral("Rangliste.ini"), inhalt);
        try {
            TRanglisteIni ini;
            ADD_FAILURE() << "accepted: " << inhalt;
        } catch (const std::runtime_error &fehler) {
            EXPECT_THAT(fehler.what(), HasSubstr(meldung)) << inhalt;
        }
    }
}
