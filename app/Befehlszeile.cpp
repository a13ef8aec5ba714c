/*
 * Answers the two arguments that need no window, "--version" and "--help", with finished text.
 * BefehlszeilenAntwort picks the text and hands it back to main, which prints it and ends before a
 * QApplication exists, so nothing here may depend on one. The help is put together in HilfeText
 * from fixed German text and one block for each section of the settings file. AbschnittsHilfe lays
 * out each block, taking the keys from the section's own table and only their descriptions from
 * this code. No state is kept between calls.
 */
#include "app/Befehlszeile.h"

#include <cstring>

#include <QHash>

#include "results/Bereitstellung.h"
#include "results/VerbindungsDaten.h"
#include "settings/AnzeigeEinstellungen.h"
#include "settings/BetriebsEinstellungen.h"
#include "settings/RanglisteIni.h"
#include "settings/WebEinstellungen.h"

namespace {

// A section in the help: its name, then each key its reader knows, in the reader's order, with what
// it takes and, in brackets, what holds without it. Words of more than one line go on under each
// other, as do the words said of the section itself.
QString AbschnittsHilfe(const TIniAbschnitt &abschnitt, const QHash<QString, QString> &worte,
                        const QString &vorweg = {})
{
    // The column where the descriptions start: two blanks, the key padded to 18, two blanks more.
    // The padding doesn't cut a longer key, so VerbindungenJeAdresse with its 21 characters pushes
    // its first line to column 25, while continuation lines stay at 22.
    const QString einzug(22, QLatin1Char(' '));
    QString hilfe = QStringLiteral("  [%1]\n").arg(abschnitt.name);
    if (!vorweg.isEmpty())
        hilfe += einzug + vorweg + QLatin1Char('\n');
    // The section's table decides which keys appear and in what order; worte is only looked up. A
    // key missing from worte is printed with an empty description, and an entry whose key the
    // table lacks never shows, so a new or renamed key has to be changed in both places.
    for (const QLatin1StringView schluessel : abschnitt.schluessel)
        hilfe += QStringLiteral("  %1  %2\n")
                     .arg(QString(schluessel).leftJustified(18),
                          QString(worte.value(schluessel)).replace(QLatin1Char('\n'), QLatin1Char('\n') + einzug));
    return hilfe;
}

} // namespace

// The first match from the left wins: "--help --version" prints the help. The comparison is exact
// and knows nothing of Qt's options, so a match counts wherever it stands. An empty result tells
// main to start the display.
std::optional<QString> BefehlszeilenAntwort(int argc, const char *const *argv)
{
    for (int i = 1; i < argc; ++i) {
        // VersionsText carries no line end, so it is added here; the help text brings its own.
        if (std::strcmp(argv[i], "--version") == 0)
            return VersionsText() + QLatin1Char('\n');
        if (std::strcmp(argv[i], "--help") == 0)
            return HilfeText();
    }
    return std::nullopt;
}

QString VersionsText()
{
    // The preprocessor joins the two literals, so RANGLISTE_VERSION has to be defined as a quoted
    // string.
    return QStringLiteral("Rangliste " RANGLISTE_VERSION);
}

QString HilfeText()
{
    // One arg call fills both places of %1. The seven blanks after the first keep the column for a
    // name of 13 characters, such as Rangliste.ini.
    QString hilfe =
        QStringLiteral(
            "Aufruf: Rangliste [Qt-Optionen, etwa -platform xcb]\n"
            "        Rangliste --version | --help\n"
            "\n"
            "Zeigt die laufende Rangliste eines Schiessanlasses auf einem grossen Bildschirm, 22 Ränge\n"
            "je Seite. Die Anzeige liest aus ihrem Arbeitsverzeichnis, dem Ordner der\n"
            "Wettkampfinstallation, und schreibt nichts, weder dorthin noch in die Datenbank:\n"
            "\n"
            "  FCONFIG.DAT         Sprache (Zeile 1), Datenbankordner (Zeile 14), Bildlaufleisten (Zeile 17)\n"
            "  SPRACH_TABELLE.DEU, .FRA, .ITA   Titel der Namens- und Vereinsspalten\n"
            "  Sponsoring1.jpg, Sponsoring2.jpg, ...   die Sponsorbilder\n"
            "  fs.fdb              die Datenbank des Anlasses, im Datenbankordner oder hier\n"
            "  %1       die Einstellungen der Anzeige selbst; ohne sie gelten die Vorgaben\n"
            "\n"
            "%1, Abschnitte und Schlüssel (Vorgabe in Klammern):\n")
            .arg(TRanglisteIni::StandardDatei());
    // The client library's default is read from a fresh TVerbindungsDaten and follows it; the
    // other defaults and ranges in this block are plain text and must be kept in step by hand.
    hilfe += AbschnittsHilfe(
        datenbankAbschnitt,
        {
            {QStringLiteral("Server"), QStringLiteral("Rechner des Firebird-Servers (leer: eine lokale Verbindung)")},
            {QStringLiteral("Port"), QStringLiteral("TCP-Port des Servers, 1 bis 65535 (3050)")},
            {QStringLiteral("Benutzer"), QStringLiteral("Firebird-Benutzer (SYSDBA)")},
            {QStringLiteral("Passwort"), QStringLiteral("sein Passwort; die Datei darf dann nur ihr Besitzer lesen")},
            {QStringLiteral("Clientbibliothek"),
             QStringLiteral("die Firebird-Clientbibliothek (%1)").arg(TVerbindungsDaten().clientBibliothek)},
            {QStringLiteral("Verbindungsfrist"),
             QStringLiteral("Sekunden, 1 bis 600: so lange darf ein Verbindungsversuch dauern, dann\n"
                            "meldet die Anzeige ihn als gescheitert, was das Netz auch tut (10)")},
            {QStringLiteral("Antwortfrist"),
             QStringLiteral("Sekunden, 1 bis 600: so lange darf die Datenbank für die Rangliste\n"
                            "brauchen, dann trennt die Anzeige die Verbindung und meldet es (20)")},
        });
    hilfe += AbschnittsHilfe(
        anzeigeAbschnitt,
        {
            {QStringLiteral("Skalierung"),
             QStringLiteral("Faktor von 0.5 bis 8, oder Bildschirm: so gross, wie der Bildschirm es erlaubt (1)")},
            {QStringLiteral("Vollbild"), QStringLiteral("ja oder nein (nein)")},
            {QStringLiteral("Bildschirm"),
             QStringLiteral("Nummer des Bildschirms, 1 der Hauptbildschirm (wo das Fenster aufgeht)")},
        });
    // The limits come from the constants, the lower one filling %1 and the upper one %2.
    hilfe += AbschnittsHilfe(
        betriebsAbschnitt,
        {
            {QStringLiteral("Wiederanlauf"),
             QStringLiteral("Sekunden, %1 bis %2: ein misslungener Start läuft so viel später wieder an,\n"
                            "bis er gelingt, und eine Meldung der Datenbank schliesst sich, sobald\n"
                            "die Rangliste wieder gelesen ist; bis dahin bleibt die letzte gelesene\n"
                            "Rangliste stehen und rollt weiter (aus)")
                 .arg(kuerzesterWiederanlauf)
                 .arg(laengsterWiederanlauf)},
        });
    // The last argument is printed directly under the section's name, ahead of its keys, because
    // it concerns the section as a whole. For Aktualisierung, 0 is described apart from the range,
    // as a case of its own.
    hilfe += AbschnittsHilfe(
        webAbschnitt,
        {
            {QStringLiteral("Port"), QStringLiteral("TCP-Port der Seite (8080)")},
            {QStringLiteral("Adresse"),
             QStringLiteral("IP-Adresse, auf der die Anzeige antwortet, 127.0.0.1 nur für diesen PC (alle)")},
            {QStringLiteral("QR"), QStringLiteral("ja: ein QR-Code der Seite auf dem Bildschirm (nein)")},
            {QStringLiteral("Verbindungen"), QStringLiteral("Verbindungen zugleich (2000)")},
            {QStringLiteral("VerbindungenJeAdresse"),
             QStringLiteral("davon von einer Adresse, für einen Proxy davor mehr (64)")},
            {QStringLiteral("Zeitlimit"),
             QStringLiteral("Sekunden für eine Anfrage oder eine ruhende Verbindung (10)")},
            {QStringLiteral("Aktualisierung"),
             QStringLiteral("Sekunden, %1 bis %2: so oft liest die Anzeige die Rangliste für die Seite\n"
                            "neu, ohne dass sich der Bildschirm ändert; 0: nur mit dem Bildschirm (30)")
                 .arg(kuerzesteWebAktualisierung)
                 .arg(laengsteWebAktualisierung)},
        },
        QStringLiteral("schon der Abschnitt schaltet die Rangliste für Browser und Handys ein"));
    // The leading line break sets this off from the last section's keys.
    hilfe += QStringLiteral(
                 "\n"
                 "Jede Meldung erscheint in einem Fenster und als eine Zeile mit Datum und Zeit auf der\n"
                 "Standardfehlerausgabe; ein Passwort steht nie darin. Die Zeile nennt auch, welche Datenbank\n"
                 "oder welches Bild die Meldung betrifft, das Fenster nur, wo es %1 gibt.\n"
                 "Eine zweite Anzeige im selben Ordner startet nicht; ein Fenster sagt, dass dort schon eine läuft.\n"
                 "\n"
                 "Mit dem Debian-Paket läuft die Anzeige als Dienst des angemeldeten Benutzers (rangliste.service)\n"
                 "im Ordner ~/Anlass, wenn \"systemctl --user edit rangliste.service\" kein anderes WorkingDirectory\n"
                 "setzt. Seine Zeilen hält das Journal: journalctl --user -u rangliste\n")
                 .arg(TRanglisteIni::StandardDatei());
    return hilfe;
}
