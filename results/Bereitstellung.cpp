#include "results/Bereitstellung.h"

#include <array>

#include <QFile>

namespace {

constexpr QLatin1StringView schluesselServer("Server");
constexpr QLatin1StringView schluesselPort("Port");
constexpr QLatin1StringView schluesselBenutzer("Benutzer");
constexpr QLatin1StringView schluesselPasswort("Passwort");
constexpr QLatin1StringView schluesselClientbibliothek("Clientbibliothek");
constexpr std::array datenbankSchluessel{schluesselServer, schluesselPort, schluesselBenutzer, schluesselPasswort,
                                         schluesselClientbibliothek};

QString DatenbankWert(const TRanglisteIni &ini, QLatin1StringView schluessel)
{
    return ini.GegebenerWert(datenbankAbschnitt.name, schluessel).value_or(QString());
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
