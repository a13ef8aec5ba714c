/*
 * Checks how the [Web] section of Rangliste.ini becomes the settings of the web view. Each content
 * goes through the real path: it is written to a temporary working directory, parsed by
 * TRanglisteIni and handed to LeseWebEinstellungen. Three outcomes are told apart: no settings
 * without the section, settings with defaults for whatever is left out, and an exception whose
 * message names the key for a bad value or an unknown key.
 */
#include "settings/WebEinstellungen.h"

#include <gmock/gmock.h>

#include "settings/RanglisteIni.h"
#include "tests/support/ArbeitsVerzeichnis.h"

using testing::HasSubstr;

namespace {

// The settings are returned by value and outlive the directory, which is gone when the function
// returns. Exceptions pass through to the caller, and the working directory is restored then too.
std::optional<TWebEinstellungen> LiesWeb(const QByteArray &inhalt)
{
    TArbeitsVerzeichnis verzeichnis;
    verzeichnis.Schreibe(QStringLiteral("Rangliste.ini"), inhalt);
    return LeseWebEinstellungen(TRanglisteIni());
}

// The message a file is refused with; "accepted" where it is not.
std::string WebFehler(const char *inhalt)
{
    try {
        // The result is dropped, since only the exception matters. A content without [Web] would
        // therefore count as accepted as well.
        LiesWeb(inhalt);
    } catch (const std::runtime_error &fehler) {
        return fehler.what();
    }
    return "accepted";
}

} // namespace

TEST(WebEinstellungen, WithoutTheSectionThereIsNoWebView)
{
    // An empty file, another section and a name that merely begins with "Web" must all leave the
    // web view off.
    for (const QByteArray &inhalt : {QByteArray(), QByteArray("[Anzeige]\nVollbild=ja\n"), QByteArray("[Webseite]\n")})
        EXPECT_EQ(LiesWeb(inhalt).has_value(), false) << inhalt.constData();
}

TEST(WebEinstellungen, TheSectionAloneSwitchesItOnWithItsDefaults)
{
    // The second content writes the section in lower case and gives its keys no values. An empty
    // value counts like an absent key, so both contents must lead to the same defaults.
    for (const QByteArray &inhalt : {QByteArray("[Web]\n"), QByteArray("[web]\nPort=\nAdresse=\nQR=\n")}) {
        const auto web = LiesWeb(inhalt);
        ASSERT_TRUE(web.has_value()) << inhalt.constData();
        EXPECT_EQ(web->port, 8080);
        EXPECT_EQ(web->adresse, QString());
        EXPECT_FALSE(web->qr);
        EXPECT_EQ(web->zeitlimit, 10);
        EXPECT_EQ(web->aktualisierung, 30);
    }
}

TEST(WebEinstellungen, ReadsPortAddressQrAndLimits)
{
    // "Ja" is accepted with a capital letter, and the spaces around the values are not part of
    // them.
    const auto web = LiesWeb("[Web]\nPort = 80\nAdresse = 127.0.0.1\nQR = Ja\nVerbindungen = 50\n"
                             "VerbindungenJeAdresse = 5\nZeitlimit = 3\n");
    ASSERT_TRUE(web.has_value());
    EXPECT_EQ(web->port, 80);
    EXPECT_EQ(web->adresse, "127.0.0.1");
    EXPECT_TRUE(web->qr);
    EXPECT_EQ(web->verbindungen, 50);
    EXPECT_EQ(web->verbindungenJeAdresse, 5);
    EXPECT_EQ(web->zeitlimit, 3);
    // A second content covers an IPv6 address together with the highest port, 65535.
    EXPECT_EQ(LiesWeb("[Web]\nAdresse=::1\nPort=65535\nQR=nein\n")->adresse, "::1");
}

// 0 stands below the range for no reads of the web view's own, in any number of zeros as every number
// key is written.
TEST(WebEinstellungen, TheCadenceTakesFiveToSixHundredSecondsOrZero)
{
    // An empty value is not zero: it gives the default of 30, while "0" and "000" give 0. The
    // values 5 and 600 are the two ends of the range and both belong to it.
    const std::pair<const char *, int> faelle[] = {
        {"[Web]\nAktualisierung = 0\n", 0}, {"[Web]\nAktualisierung = 000\n", 0},
        {"[Web]\nAktualisierung = 5\n", 5}, {"[Web]\nAktualisierung = 600\n", 600},
        {"[Web]\nAktualisierung =\n", 30},
    };
    for (const auto &[inhalt, sekunden] : faelle)
        EXPECT_EQ(LiesWeb(inhalt)->aktualisierung, sekunden) << inhalt;
}

TEST(WebEinstellungen, ABadValueOrAnUnknownKeyIsAnErrorNamingTheKey)
{
    // Each message is matched as a substring, so only some rows spell out the file and section in
    // front. The numbers lie just outside their ranges, such as 65536 for the port and 601 for the
    // time limit. For Aktualisierung, 1 and 4 fall into the gap between 0 and 5, and "-0" is
    // refused because of its sign, although its value would be 0.
    const std::pair<const char *, const char *> faelle[] = {
        {"[Web]\nPort=0\n", "Rangliste.ini, [Web]: Port \"0\" ist keine Portnummer von 1 bis 65535"},
        {"[Web]\nPort=65536\n", "Port \"65536\" ist keine Portnummer"},
        {"[Web]\nPort=80a\n", "Port \"80a\" ist keine Portnummer"},
        {"[Web]\nPort=-1\n", "Port \"-1\" ist keine Portnummer"},
        {"[Web]\nAdresse=localhost\n", "Rangliste.ini, [Web]: Adresse \"localhost\" ist keine IP-Adresse"},
        {"[Web]\nAdresse=192.168.1.300\n", "Adresse \"192.168.1.300\" ist keine IP-Adresse"},
        {"[Web]\nQR=yes\n", "Rangliste.ini, [Web]: QR \"yes\" ist weder ja noch nein"},
        {"[Web]\nVerbindungen=0\n", "Verbindungen \"0\" ist keine Anzahl von 1 bis 100000"},
        {"[Web]\nVerbindungenJeAdresse=viele\n", "VerbindungenJeAdresse \"viele\" ist keine Anzahl"},
        {"[Web]\nZeitlimit=601\n", "Zeitlimit \"601\" ist keine Anzahl Sekunden von 1 bis 600"},
        {"[Web]\nAktualisierung=4\n",
         "Rangliste.ini, [Web]: Aktualisierung \"4\" ist keine Zahl von Sekunden von 5 bis 600 oder 0"},
        {"[Web]\nAktualisierung=1\n", "Aktualisierung \"1\" ist keine Zahl von Sekunden von 5 bis 600 oder 0"},
        {"[Web]\nAktualisierung=601\n", "Aktualisierung \"601\" ist keine Zahl von Sekunden"},
        {"[Web]\nAktualisierung=-0\n", "Aktualisierung \"-0\" ist keine Zahl von Sekunden"},
        {"[Web]\nPort=8080\nPfad=/\n",
         "Rangliste.ini, [Web]: unbekannter Schlüssel Pfad (bekannt sind Port, Adresse, QR, "},
    };
    for (const auto &[inhalt, meldung] : faelle)
        EXPECT_THAT(WebFehler(inhalt), HasSubstr(meldung)) << inhalt;
}
