#include "results/Bereitstellung.h"

#include <array>

#include <QFile>

namespace {

constexpr QLatin1StringView schluesselServer("Server");
constexpr QLatin1StringView schluesselPort("Port");
constexpr QLatin1StringView schluesselBenutzer("Benutzer");
constexpr QLatin1StringView schluesselPasswort("Passwort");
constexpr QLatin1StringView schluesselClientbibliothek("Clientbibliothek");
constexpr QLatin1StringView schluesselVerbindungsfrist("Verbindungsfrist");
constexpr QLatin1StringView schluesselAntwortfrist("Antwortfrist");
constexpr std::array datenbankSchluessel{schluesselServer,           schluesselPort,
                                         schluesselBenutzer,         schluesselPasswort,
                                         schluesselClientbibliothek, schluesselVerbindungsfrist,
                                         schluesselAntwortfrist};

// A limit of more than ten minutes would leave the screen without a word for most of a break.
constexpr int laengsteFrist = 600;

QString DatenbankWert(const TRanglisteIni &ini, QLatin1StringView schluessel)
{
    return ini.GegebenerWert(datenbankAbschnitt.name, schluessel).value_or(QString());
}

// A limit in whole seconds, where the key gives one.
std::chrono::milliseconds Frist(const TRanglisteIni &ini, QLatin1StringView schluessel,
                                std::chrono::milliseconds standard)
{
    if (const std::optional<int> sekunden = ini.LeseZahl(
            datenbankAbschnitt.name, schluessel, 1, laengsteFrist,
            QStringLiteral("Zahl von Sekunden von 1 bis %1").arg(laengsteFrist)))
        return std::chrono::seconds(*sekunden);
    return standard;
}

// The convention of .pgpass: a file with a password is for its owner's eyes only. On Windows the
// folder's access control lists decide who reads it, inherited by the file as it is made, and Windows
// programs leave them to the administrator as PostgreSQL does with its pgpass.conf there; so does the
// display (LIESMICH.txt shows how to restrict them).
void PruefeZugriff(const TRanglisteIni &ini)
{
#ifndef Q_OS_WIN
    const QFileDevice::Permissions rechte = QFile::permissions(ini.Datei());
    if (rechte & (QFileDevice::ReadGroup | QFileDevice::ReadOther))
        ini.WirfFehler(datenbankAbschnitt.name,
                       QStringLiteral("die Datei enthält ein Passwort und ist für andere Benutzer lesbar; "
                                      "nur ihr Besitzer darf sie lesen (chmod 600 %1)")
                           .arg(ini.Datei()));
#else
    Q_UNUSED(ini);
#endif
}

} // namespace

constexpr TIniAbschnitt datenbankAbschnitt{QLatin1StringView("Datenbank"), datenbankSchluessel};

TVerbindungsDaten LeseVerbindungsDaten(const TRanglisteIni &ini)
{
    TVerbindungsDaten daten;
    ini.PruefeSchluessel(datenbankAbschnitt);
    daten.server = DatenbankWert(ini, schluesselServer);
    daten.port = ini.LeseZahl(datenbankAbschnitt.name, schluesselPort, 1, 65535,
                              QStringLiteral("Portnummer von 1 bis 65535"))
                     .value_or(daten.port);
    daten.verbindungsFrist = Frist(ini, schluesselVerbindungsfrist, daten.verbindungsFrist);
    daten.antwortFrist = Frist(ini, schluesselAntwortfrist, daten.antwortFrist);
    daten.passwort = DatenbankWert(ini, schluesselPasswort);
    if (!daten.passwort.isEmpty())
        PruefeZugriff(ini);
    if (const QString benutzer = DatenbankWert(ini, schluesselBenutzer); !benutzer.isEmpty())
        daten.benutzer = benutzer;
    else if (daten.passwort.isEmpty() && qEnvironmentVariableIsSet("ISC_USER"))
        daten.benutzer.clear(); // the client takes ISC_USER only where the connection names no user
    if (const QString bibliothek = DatenbankWert(ini, schluesselClientbibliothek); !bibliothek.isEmpty())
        daten.clientBibliothek = bibliothek;
    return daten;
}
