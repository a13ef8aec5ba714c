/*
 * Builds the attach string and the login entries of a DPB from the connection settings.
 */
#include "results/VerbindungsDaten.h"

#include <firebird/Interface.h>

QString VerbindungsName(const TVerbindungsDaten &daten, const QString &datenbank)
{
    if (daten.server.isEmpty())
        return datenbank;
    // Server "host", port 3050 and database "fs.fdb" give "host/3050:fs.fdb".
    return QStringLiteral("%1/%2:%3").arg(daten.server).arg(daten.port).arg(datenbank);
}

void FuegeAnmeldungEin(Firebird::ThrowStatusWrapper &status, Firebird::IXpbBuilder *dpb, const TVerbindungsDaten &daten)
{
    if (!daten.benutzer.isEmpty())
        dpb->insertString(&status, isc_dpb_user_name, daten.benutzer.toUtf8().constData());
    // The temporary UTF-8 array lives until the call returns.
    if (!daten.passwort.isEmpty())
        dpb->insertString(&status, isc_dpb_password, daten.passwort.toUtf8().constData());
}
