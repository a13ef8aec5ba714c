/*
 * Writes a Rangliste.ini into a temporary working directory and checks which connection data
 * LeseVerbindungsDaten takes from it, or with which message it refuses. Lies writes the file, sets
 * its permissions and reads it back; Fehler calls Lies and turns the expected exception into its
 * text. The directory object must exist before either is called, because TRanglisteIni looks for
 * the file under its fixed name. ISC_USER also affects the result, so tests that expect a default
 * user set or clear it first.
 */
#include "results/Bereitstellung.h"

#include <QFile>

#include <gmock/gmock.h>

#include "settings/RanglisteIni.h"
#include "tests/support/ArbeitsVerzeichnis.h"
#include "tests/support/QStringDrucken.h"
#include "tests/support/Umgebung.h"

using testing::HasSubstr;
using testing::Not;

namespace {

// The default for both helpers, so that a test about something else is not refused for a password
// that others can read.
constexpr QFileDevice::Permissions nurBesitzer = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Writes Rangliste.ini with the given permissions and reads the connection data from it.
TVerbindungsDaten Lies(const TArbeitsVerzeichnis &verzeichnis, const QByteArray &inhalt,
                       QFileDevice::Permissions rechte = nurBesitzer)
{
    verzeichnis.Schreibe(TRanglisteIni::StandardDatei(), inhalt);
    // Set after the write, when the file exists, and on every call, since an earlier case may have
    // left other permissions on the same file.
    QFile::setPermissions(verzeichnis.Pfad(TRanglisteIni::StandardDatei()), rechte);
    return LeseVerbindungsDaten(TRanglisteIni());
}

// Gives the text of the refusal. Reading the file and evaluating its section both happen inside
// Lies, so an error from either step is caught.
std::string Fehler(const TArbeitsVerzeichnis &verzeichnis, const QByteArray &inhalt,
                   QFileDevice::Permissions rechte = nurBesitzer)
{
    try {
        Lies(verzeichnis, inhalt, rechte);
    } catch (const std::runtime_error &fehler) {
        return fehler.what();
    }
    // Needed because the empty text returned below would satisfy a check such as
    // Not(HasSubstr("Geheim-4711")) although nothing was refused.
    ADD_FAILURE() << "accepted: " << inhalt.constData();
    return {};
}

} // namespace

TEST(Bereitstellung, WithoutAFileEverySettingHasItsDefault)
{
    TArbeitsVerzeichnis verzeichnis;
    // Clears the variable for this test. If the environment had it set, the user would be left
    // empty instead of becoming SYSDBA.
    const TUmgebungsVariable benutzer("ISC_USER", std::nullopt);
    const TVerbindungsDaten daten = LeseVerbindungsDaten(TRanglisteIni());
    EXPECT_EQ(daten.server, "");
    EXPECT_EQ(daten.port, 3050);
    EXPECT_EQ(daten.benutzer, "SYSDBA");
    EXPECT_EQ(daten.passwort, "");
    EXPECT_EQ(daten.clientBibliothek, StandardClientBibliothek());
    EXPECT_EQ(daten.verbindungsFrist, std::chrono::seconds(10));
    EXPECT_EQ(daten.antwortFrist, std::chrono::seconds(20));
}

TEST(Bereitstellung, ReadsEveryKeyOfTheDatabaseSectionAndLeavesOtherSectionsAlone)
{
    TArbeitsVerzeichnis verzeichnis;
    // The lower-case key with blanks around its equals sign shows that case and such blanks do not
    // matter. In the password only the first equals sign separates key from value, the semicolon
    // starts no comment, and the bytes C3 BC are read as UTF-8 for ü.
    const TVerbindungsDaten daten = Lies(verzeichnis,
                                         "[Anzeige]\n"
                                         "Skalierung=2\n"
                                         "[Datenbank]\n"
                                         "server = localhost\n"
                                         "Port=3051\n"
                                         "Benutzer=ANZEIGE\n"
                                         "Passwort=Sch\xc3\xbctzen=fest;2024\n"
                                         "Clientbibliothek=/opt/firebird/lib/libfbclient.so\n");
    EXPECT_EQ(daten.server, "localhost");
    EXPECT_EQ(daten.port, 3051);
    EXPECT_EQ(daten.benutzer, "ANZEIGE");
    EXPECT_EQ(daten.passwort, "Schützen=fest;2024");
    EXPECT_EQ(daten.clientBibliothek, "/opt/firebird/lib/libfbclient.so");
}

TEST(Bereitstellung, EmptyValuesKeepTheDefaults)
{
    TArbeitsVerzeichnis verzeichnis;
    const TUmgebungsVariable benutzer("ISC_USER", std::nullopt);
    // Everyone may read this file, yet it is accepted: a Passwort key without a value does not
    // count as a password.
    const TVerbindungsDaten daten = Lies(verzeichnis,
                                         "[Datenbank]\nServer=\nPort=\nBenutzer=\nPasswort=\nClientbibliothek=\n",
                                         QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    EXPECT_EQ(daten.server, "");
    EXPECT_EQ(daten.port, 3050);
    EXPECT_EQ(daten.benutzer, "SYSDBA");
    EXPECT_EQ(daten.passwort, "");
    EXPECT_EQ(daten.clientBibliothek, StandardClientBibliothek());
}

TEST(Bereitstellung, AnUnknownKeyIsAnErrorThatNamesItButNotItsValue)
{
    TArbeitsVerzeichnis verzeichnis;
    // A password under a misspelt key is still a password, so the message may name the key but
    // must not repeat what follows it.
    const std::string meldung = Fehler(verzeichnis, "[Datenbank]\nServer=localhost\nKennwort=Geheim-4711\n");
    EXPECT_THAT(meldung, HasSubstr("Rangliste.ini, [Datenbank]: unbekannter Schlüssel Kennwort"));
    EXPECT_THAT(meldung, Not(HasSubstr("Geheim-4711")));
}

TEST(Bereitstellung, APortIsANumberFrom1To65535)
{
    TArbeitsVerzeichnis verzeichnis;
    const std::pair<const char *, int> gut[] = {{"1", 1}, {"3051", 3051}, {"65535", 65535}};
    for (const auto &[text, port] : gut)
        EXPECT_EQ(Lies(verzeichnis, QByteArray("[Datenbank]\nPort=") + text + "\n").port, port) << text;
    // Just outside both ends, then texts that are not plain decimal numbers. 0x0BEA is 3050 in
    // hexadecimal and would be in range, but a port is accepted in decimal only. The message must
    // quote each text unchanged.
    for (const char *text : {"0", "65536", "-1", "30 50", "3050x", "abc", "0x0BEA"})
        EXPECT_THAT(Fehler(verzeichnis, QByteArray("[Datenbank]\nPort=") + text + "\n"),
                    HasSubstr(std::string("Port \"") + text + "\" ist keine Portnummer von 1 bis 65535"));
}

TEST(Bereitstellung, AFileWithAPasswordThatOthersCanReadIsRefusedWithTheWayToFixIt)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "on Windows the access control lists govern the file, not the display";
#endif
    using P = QFileDevice;
    struct TFall
    {
        QFileDevice::Permissions rechte;
        bool erlaubt;
    };
    // Read permission for the group or for others decides, and either one is enough for a refusal.
    // Write permission for the group alone does not count, as the third case shows.
    const TFall faelle[] = {
        {P::ReadOwner | P::WriteOwner, true},
        {P::ReadOwner, true},
        {P::ReadOwner | P::WriteOwner | P::WriteGroup, true},
        {P::ReadOwner | P::WriteOwner | P::ReadGroup, false},
        {P::ReadOwner | P::WriteOwner | P::ReadOther, false},
        {P::ReadOwner | P::WriteOwner | P::ReadGroup | P::ReadOther, false},
    };
    TArbeitsVerzeichnis verzeichnis;
    const QByteArray inhalt = "[Datenbank]\nServer=localhost\nPasswort=Geheim-4711\n";
    for (const TFall &fall : faelle) {
        // Names the failing case by Qt's permission flags in hexadecimal: owner read and write
        // with group read gives 6040.
        SCOPED_TRACE(QString::number(int(fall.rechte), 16).toStdString());
        if (fall.erlaubt) {
            EXPECT_EQ(Lies(verzeichnis, inhalt, fall.rechte).passwort, "Geheim-4711");
            continue;
        }
        const std::string meldung = Fehler(verzeichnis, inhalt, fall.rechte);
        EXPECT_THAT(meldung, HasSubstr("enthält ein Passwort und ist für andere Benutzer lesbar"));
        EXPECT_THAT(meldung, HasSubstr("chmod 600 Rangliste.ini"));
        EXPECT_THAT(meldung, Not(HasSubstr("Geheim-4711")));
    }
}

TEST(Bereitstellung, AFileWithoutAPasswordMayBeReadByAnyone)
{
    TArbeitsVerzeichnis verzeichnis;
    // The same permissions that the test above sees refused; only the missing password makes the
    // difference.
    const auto alle = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
        | QFileDevice::ReadOther;
    EXPECT_EQ(Lies(verzeichnis, "[Datenbank]\nServer=localhost\nBenutzer=ANZEIGE\n", alle).server, "localhost");
}

// The client takes ISC_USER only where the connection names no user: the user is left out where the
// file gives neither user nor password, so that ISC_USER and ISC_PASSWORD belong together.
TEST(Bereitstellung, TheUserIsLeftToIscUserOnlyWhereTheFileGivesNeitherUserNorPassword)
{
    struct TFall
    {
        const char *datenbank;
        // nullopt removes the variable for the case, which is not the same as setting it to an
        // empty value.
        std::optional<QByteArray> iscUser;
        const char *benutzer;
    };
    // Only the second case leaves the user empty. In the fourth the file gives just a password, so
    // the user becomes SYSDBA and not LESER: a password from the file is never paired with a user
    // from the environment.
    const TFall faelle[] = {
        {"", std::nullopt, "SYSDBA"},
        {"", "LESER", ""},
        {"Benutzer=ANZEIGE\n", "LESER", "ANZEIGE"},
        {"Passwort=Geheim-4711\n", "LESER", "SYSDBA"},
        {"Benutzer=ANZEIGE\nPasswort=Geheim-4711\n", std::nullopt, "ANZEIGE"},
    };
    TArbeitsVerzeichnis verzeichnis;
    for (const TFall &fall : faelle) {
        // Must be in place before Lies, which settles the user while reading. It lives for one
        // pass of the loop, so each case starts with its own value.
        const TUmgebungsVariable benutzer("ISC_USER", fall.iscUser);
        EXPECT_EQ(Lies(verzeichnis, QByteArray("[Datenbank]\n") + fall.datenbank).benutzer, fall.benutzer)
            << fall.datenbank << " ISC_USER=" << fall.iscUser.value_or("(none)").constData();
    }
}
