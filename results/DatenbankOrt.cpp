/*
 * Sets the database name together with its origin, and words both for the operator. The origin is
 * kept because the name alone cannot tell why it lacks a folder: fs.fdb may stand for an empty
 * line, a short file or none. The two checks at the end throw for names that the local system or
 * the server would resolve to something else; each applies to only one case, without or with a
 * server.
 */
#include "results/DatenbankOrt.h"

#include <QDir>
#include <QRegularExpression>

#include "results/DatenbankFehler.h"

namespace {

const QString datei = QStringLiteral("fs.fdb");

// Why the name carries no folder, where line 14 of FCONFIG.DAT gave none.
QString OhneOrdner(TNamensHerkunft herkunft)
{
    switch (herkunft) {
    case TNamensHerkunft::vorgabe:
        return QStringLiteral("der Start endete, bevor er Zeile 14 von FCONFIG.DAT las");
    case TNamensHerkunft::zeile14Leer:
        return QStringLiteral("Zeile 14 von FCONFIG.DAT ist leer");
    case TNamensHerkunft::fconfigEndet:
        return QStringLiteral("FCONFIG.DAT endet vor Zeile 14");
    case TNamensHerkunft::keinFconfig:
        return QStringLiteral("kein lesbares FCONFIG.DAT");
    // With these two there is nothing to explain; the empty text makes Name leave out the bracket.
    case TNamensHerkunft::gegeben:
    case TNamensHerkunft::zeile14:
        break;
    }
    return {};
}

QString Name(const TDatenbankZiel &ziel)
{
    const QString name = QStringLiteral("\"%1\"").arg(ziel.datenbank);
    if (ziel.herkunft == TNamensHerkunft::zeile14)
        return name + QStringLiteral(" (Ordner aus Zeile 14 von FCONFIG.DAT)");
    const QString warum = OhneOrdner(ziel.herkunft);
    if (warum.isEmpty())
        return name;
    // A relative name is looked for where the one who opens the file stands; a server is never given one.
    if (!ziel.daten.server.isEmpty())
        return name + QStringLiteral(" (%1)").arg(warum);
    return name
        + QStringLiteral(" im Arbeitsordner \"%1\" (%2)").arg(QDir::toNativeSeparators(QDir::currentPath()), warum);
}

QString Server(const TVerbindungsDaten &daten)
{
    if (daten.server.isEmpty())
        return {};
    return QStringLiteral(" auf dem Server \"%1\", Port %2 (Server in Rangliste.ini)")
        .arg(daten.server)
        .arg(daten.port);
}

TNamensHerkunft OhneOrdnerAus(TZeile14 zeile14)
{
    switch (zeile14) {
    // Asked only when the folder is empty, so a line that was read must have been an empty one.
    case TZeile14::gelesen:
        return TNamensHerkunft::zeile14Leer;
    case TZeile14::dateiEndet:
        return TNamensHerkunft::fconfigEndet;
    case TZeile14::keineDatei:
        return TNamensHerkunft::keinFconfig;
    case TZeile14::nichtErreicht:
        break;
    }
    return TNamensHerkunft::vorgabe;
}

} // namespace

void TDatenbankZiel::SetzeDatenbank(const QString &name)
{
    datenbank = name;
    herkunft = TNamensHerkunft::gegeben;
}

bool TDatenbankZiel::SetzeDatenbankOrt(const QString &db_dir, TZeile14 zeile14)
{
    if (db_dir.isEmpty()) {
        datenbank = datei;
        herkunft = OhneOrdnerAus(zeile14);
        return false;
    }
    // The installation writes Windows folder names; a folder given as a POSIX path is joined the POSIX way.
    const QChar trenner = db_dir.startsWith(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('\\');
    // D:\Schiessen becomes D:\Schiessen\fs.fdb, and /srv/db becomes /srv/db/fs.fdb.
    datenbank = db_dir + trenner + datei;
    herkunft = TNamensHerkunft::zeile14;
    return true;
}

QString TDatenbankZiel::VerbindungsName() const
{
    // The leading colons reach the free function; the plain name would find this member, which
    // takes no arguments.
    return ::VerbindungsName(daten, datenbank);
}

QString TDatenbankZiel::Beschreibung() const
{
    return Name(*this) + Server(daten);
}

void PruefeLaufwerk(const TDatenbankZiel &ziel)
{
#ifdef Q_OS_WIN
    Q_UNUSED(ziel);
#else
    static const QRegularExpression laufwerk(QStringLiteral("^[A-Za-z]:"));
    // With a server the drive letter is the server's to resolve, so D:\Schiessen\fs.fdb passes;
    // without one it throws.
    if (!ziel.daten.server.isEmpty() || !laufwerk.match(ziel.datenbank).hasMatch())
        return;
    throw TDatenbankFehler(
        QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden: ein Ordner mit "
                       "Laufwerkbuchstaben liegt auf einem Windows-PC, und dieses System kennt keine "
                       "Laufwerke. In Rangliste.ini muss im Abschnitt [Datenbank] als Server der PC "
                       "gesetzt sein, dessen Firebird-Server die Datenbank hält")
            .arg(Name(ziel)));
#endif
}

void PruefeOrdner(const TDatenbankZiel &ziel)
{
    // One separator of either kind, anywhere in the name, counts as a folder; a bare fs.fdb has
    // none and throws.
    if (ziel.daten.server.isEmpty() || ziel.datenbank.contains(QLatin1Char('/'))
        || ziel.datenbank.contains(QLatin1Char('\\')))
        return;
    throw TDatenbankFehler(QStringLiteral(
        "Zeile 14 von FCONFIG.DAT muss den Ordner der Datenbank nennen, wie der Server ihn sieht, etwa "
        "D:\\Schiessen. Einen Namen ohne Ordner sucht der Server in seinem eigenen Ordner, wo eine andere "
        "Datenbank liegen kann; die Anzeige öffnet darum keine"));
}
