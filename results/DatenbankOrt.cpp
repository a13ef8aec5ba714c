#include "results/DatenbankOrt.h"

#include <QDir>
#include <QRegularExpression>

#include "results/DatenbankFehler.h"

namespace {

QString Name(const TVerbindungsDaten &daten, const QString &datenbank, TNamensHerkunft herkunft)
{
    const QString name = QStringLiteral("\"%1\"").arg(datenbank);
    switch (herkunft) {
    case TNamensHerkunft::zeile14:
        return name + QStringLiteral(" (Ordner aus Zeile 14 von FCONFIG.DAT)");
    case TNamensHerkunft::zeile14Leer:
        // A relative name is looked for where the one who opens the file stands.
        if (!daten.server.isEmpty())
            return name + QStringLiteral(" im Ordner des Servers (Zeile 14 von FCONFIG.DAT ist leer)");
        return name
            + QStringLiteral(" im Arbeitsordner \"%1\" (Zeile 14 von FCONFIG.DAT ist leer)")
                  .arg(QDir::toNativeSeparators(QDir::currentPath()));
    case TNamensHerkunft::gegeben:
        break;
    }
    return name;
}

QString Server(const TVerbindungsDaten &daten)
{
    if (daten.server.isEmpty())
        return {};
    return QStringLiteral(" auf dem Server \"%1\", Port %2 (Server in Rangliste.ini)")
        .arg(daten.server)
        .arg(daten.port);
}

} // namespace

QString BeschreibeDatenbank(const TVerbindungsDaten &daten, const QString &datenbank, TNamensHerkunft herkunft)
{
    return Name(daten, datenbank, herkunft) + Server(daten);
}

void PruefeLaufwerk(const TVerbindungsDaten &daten, const QString &datenbank, TNamensHerkunft herkunft)
{
#ifdef Q_OS_WIN
    Q_UNUSED(daten);
    Q_UNUSED(datenbank);
    Q_UNUSED(herkunft);
#else
    static const QRegularExpression laufwerk(QStringLiteral("^[A-Za-z]:"));
    if (!daten.server.isEmpty() || !laufwerk.match(datenbank).hasMatch())
        return;
    throw TDatenbankFehler(
        QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden: ein Ordner mit "
                       "Laufwerkbuchstaben liegt auf einem Windows-PC, und dieses System kennt keine "
                       "Laufwerke. In Rangliste.ini muss im Abschnitt [Datenbank] als Server der PC "
                       "gesetzt sein, dessen Firebird-Server die Datenbank hält")
            .arg(Name(daten, datenbank, herkunft)));
#endif
}
