#include "results/Bereitstellung.h"

#include <QFile>
#include <QStringList>

#include "settings/RanglisteIni.h"

namespace {

const QString datenbankAbschnitt = QStringLiteral("Datenbank");

// An empty value counts as not given.
QString DatenbankWert(const TRanglisteIni &ini, const QString &schluessel)
{
    return ini.Wert(datenbankAbschnitt, schluessel).value_or(QString());
}

int LesePort(const TRanglisteIni &ini, int standard)
{
    const QString text = DatenbankWert(ini, QStringLiteral("Port"));
    if (text.isEmpty())
        return standard;
    bool zahl = false;
    // QString::toInt stops at a NUL and reports a number: "30<NUL>50" would be port 30.
    const int port = text.contains(QChar(u'\0')) ? 0 : text.toInt(&zahl);
    if (!zahl || port < 1 || port > 65535)
        ini.WirfFehler(datenbankAbschnitt,
                       QStringLiteral("Port \"%1\" ist keine Portnummer von 1 bis 65535").arg(text));
    return port;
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
        ini.WirfFehler(datenbankAbschnitt,
                       QStringLiteral("die Datei enthält ein Passwort und ist für andere Benutzer lesbar; "
                                      "nur ihr Besitzer darf sie lesen (chmod 600 %1)")
                           .arg(ini.Datei()));
#else
    Q_UNUSED(ini);
#endif
}

} // namespace

TVerbindungsDaten LeseVerbindungsDaten(const TRanglisteIni &ini)
{
    TVerbindungsDaten daten;
    ini.PruefeSchluessel(datenbankAbschnitt,
                         {QStringLiteral("Server"), QStringLiteral("Port"), QStringLiteral("Benutzer"),
                          QStringLiteral("Passwort"), QStringLiteral("Clientbibliothek")});
    daten.server = DatenbankWert(ini, QStringLiteral("Server"));
    daten.port = LesePort(ini, daten.port);
    daten.passwort = DatenbankWert(ini, QStringLiteral("Passwort"));
    if (!daten.passwort.isEmpty())
        PruefeZugriff(ini);
    if (const QString benutzer = DatenbankWert(ini, QStringLiteral("Benutzer")); !benutzer.isEmpty())
        daten.benutzer = benutzer;
    else if (daten.passwort.isEmpty() && qEnvironmentVariableIsSet("ISC_USER"))
        daten.benutzer.clear(); // the client takes ISC_USER only where the connection names no user
    if (const QString bibliothek = DatenbankWert(ini, QStringLiteral("Clientbibliothek")); !bibliothek.isEmpty())
        daten.clientBibliothek = bibliothek;
    return daten;
}
