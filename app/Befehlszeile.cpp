#include "app/Befehlszeile.h"

#include <cstring>

#include "results/VerbindungsDaten.h"
#include "settings/BetriebsEinstellungen.h"
#include "settings/RanglisteIni.h"

std::optional<QString> BefehlszeilenAntwort(int argc, const char *const *argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0)
            return VersionsText() + QLatin1Char('\n');
        if (std::strcmp(argv[i], "--help") == 0)
            return HilfeText();
    }
    return std::nullopt;
}

QString VersionsText()
{
    return QStringLiteral("Rangliste " RANGLISTE_VERSION);
}

QString HilfeText()
{
    return QStringLiteral(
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
               "%1, Abschnitte und Schlüssel (Vorgabe in Klammern):\n"
               "  [Datenbank]\n"
               "  Server              Rechner des Firebird-Servers (leer: eine lokale Verbindung)\n"
               "  Port                TCP-Port des Servers, 1 bis 65535 (3050)\n"
               "  Benutzer            Firebird-Benutzer (SYSDBA)\n"
               "  Passwort            sein Passwort; die Datei darf dann nur ihr Besitzer lesen\n"
               "  Clientbibliothek    die Firebird-Clientbibliothek (%2)\n"
               "  [Anzeige]\n"
               "  Skalierung          Faktor von 0.5 bis 8, oder Bildschirm: so gross, wie der Bildschirm es erlaubt "
               "(1)\n"
               "  Vollbild            ja oder nein (nein)\n"
               "  Bildschirm          Nummer des Bildschirms, 1 der Hauptbildschirm (wo das Fenster aufgeht)\n"
               "  [Betrieb]\n"
               "  Wiederanlauf        Sekunden, %3 bis %4: ein misslungener Start läuft so viel später wieder an,\n"
               "                      bis er gelingt, und eine Meldung der Datenbank schliesst sich, sobald\n"
               "                      die Rangliste wieder gelesen ist (aus)\n"
               "  [Web]\n"
               "                      schon der Abschnitt schaltet die Rangliste für Browser und Handys ein\n"
               "  Port                TCP-Port der Seite (8080)\n"
               "  Adresse             IP-Adresse, auf der die Anzeige antwortet, 127.0.0.1 nur für diesen PC (alle)\n"
               "  QR                  ja: ein QR-Code der Seite auf dem Bildschirm (nein)\n"
               "  Verbindungen        Verbindungen zugleich (2000)\n"
               "  VerbindungenJeAdresse  davon von einer Adresse, für einen Proxy davor mehr (64)\n"
               "  Zeitlimit           Sekunden für eine Anfrage oder eine ruhende Verbindung (10)\n"
               "\n"
               "Jede Meldung erscheint in einem Fenster und als eine Zeile mit Datum und Zeit auf der\n"
               "Standardfehlerausgabe; ein Passwort steht nie darin.\n")
        .arg(TRanglisteIni::StandardDatei(), TVerbindungsDaten().clientBibliothek)
        .arg(kuerzesterWiederanlauf)
        .arg(laengsterWiederanlauf);
}
