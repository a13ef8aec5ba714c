#include "settings/WebEinstellungen.h"

#include <gmock/gmock.h>

#include "settings/RanglisteIni.h"
#include "tests/support/ArbeitsVerzeichnis.h"

using testing::HasSubstr;

namespace {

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
        LiesWeb(inhalt);
    } catch (const std::runtime_error &fehler) {
        return fehler.what();
    }
    return "accepted";
}

} // namespace

TEST(WebEinstellungen, WithoutTheSectionThereIsNoWebView)
{
    for (const QByteArray &inhalt : {QByteArray(), QByteArray("[Anzeige]\nVollbild=ja\n"), QByteArray("[Webseite]\n")})
        EXPECT_EQ(LiesWeb(inhalt).has_value(), false) << inhalt.constData();
}

TEST(WebEinstellungen, TheSectionAloneSwitchesItOnWithItsDefaults)
{
    for (const QByteArray &inhalt : {QByteArray("[Web]\n"), QByteArray("[web]\nPort=\nAdresse=\nQR=\n")}) {
        const auto web = LiesWeb(inhalt);
        ASSERT_TRUE(web.has_value()) << inhalt.constData();
        EXPECT_EQ(web->port, 8080);
        EXPECT_EQ(web->adresse, QString());
        EXPECT_FALSE(web->qr);
        EXPECT_EQ(web->zeitlimit, 10);
    }
}

TEST(WebEinstellungen, ReadsPortAddressQrAndLimits)
{
    const auto web = LiesWeb("[Web]\nPort = 80\nAdresse = 127.0.0.1\nQR = Ja\nVerbindungen = 50\n"
                             "VerbindungenJeAdresse = 5\nZeitlimit = 3\n");
    ASSERT_TRUE(web.has_value());
    EXPECT_EQ(web->port, 80);
    EXPECT_EQ(web->adresse, "127.0.0.1");
    EXPECT_TRUE(web->qr);
    EXPECT_EQ(web->verbindungen, 50);
    EXPECT_EQ(web->verbindungenJeAdresse, 5);
    EXPECT_EQ(web->zeitlimit, 3);
    EXPECT_EQ(LiesWeb("[Web]\nAdresse=::1\nPort=65535\nQR=nein\n")->adresse, "::1");
}

TEST(WebEinstellungen, ABadValueOrAnUnknownKeyIsAnErrorNamingTheKey)
{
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
        {"[Web]\nPort=8080\nPfad=/\n",
         "Rangliste.ini, [Web]: unbekannter Schlüssel Pfad (bekannt sind Port, Adresse, QR, "},
    };
    for (const auto &[inhalt, meldung] : faelle)
        EXPECT_THAT(WebFehler(inhalt), HasSubstr(meldung)) << inhalt;
}
