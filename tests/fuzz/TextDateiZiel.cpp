// The installation's text file reader, over any bytes: the lines it returns follow the line rule
// exactly, and a mix of line and number-word reads always comes to the end of the text.

#include <cstdint>

#include <QByteArray>
#include <QStringList>

#include "settings/AnsiText.h"
#include "settings/TextDatei.h"
#include "tests/fuzz/FuzzUmgebung.h"

namespace {

// The line rule written out once more the plainest way, to hold the reader to it: lines end at
// LF, a last line needs no LF, every CR is dropped, and a Ctrl-Z that starts a line ends the text.
QStringList ErwarteteZeilen(const QByteArray &inhalt)
{
    QStringList zeilen;
    const QList<QByteArray> stuecke = inhalt.split('\n');
    for (qsizetype i = 0; i < stuecke.size(); ++i) {
        const QByteArray &stueck = stuecke[i];
        const bool letztes = i + 1 == stuecke.size();
        if ((letztes && stueck.isEmpty()) || stueck.startsWith('\x1A'))
            break;
        zeilen.append(DekodiereAnsi(QByteArray(stueck).replace("\r", "")));
    }
    return zeilen;
}

bool HatSteuerzeichenBis20(const QString &text)
{
    for (const QChar zeichen : text)
        if (zeichen.unicode() <= 0x20)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t laenge)
{
    const TEingabeDatei eingabe("text.dat", daten, laenge);
    const QByteArray inhalt(reinterpret_cast<const char *>(daten), qsizetype(laenge));

    QStringList gelesen;
    {
        TTextDatei datei(QStringLiteral("text.dat"));
        Pruefe(datei.IstOffen(), "a file that exists is open");
        while (!datei.IstZuEnde()) {
            gelesen.append(datei.LiesZeile());
            Pruefe(qsizetype(gelesen.size()) <= inhalt.size(), "every line takes at least one byte");
        }
        Pruefe(datei.LiesZeile().isEmpty(), "past the end every line is empty");
    }
    Pruefe(gelesen == ErwarteteZeilen(inhalt), "lines as the line rule gives them");

    // The first byte chooses, bit by bit, which read comes next, as the settings reader mixes them.
    TTextDatei datei(QStringLiteral("text.dat"));
    const unsigned wahl = laenge > 0 ? daten[0] : 0;
    std::size_t lesungen = 0;
    for (; !datei.IstZuEnde(); ++lesungen) {
        Pruefe(lesungen <= laenge, "every read before the end takes at least one byte");
        if ((wahl >> (lesungen % 8)) & 1) {
            const QString wort = datei.LiesWort();
            Pruefe(wort.size() <= 32, "a number word has at most 32 bytes");
            Pruefe(!HatSteuerzeichenBis20(wort), "a number word holds no blank or control byte");
        } else {
            const QString zeile = datei.LiesZeile();
            Pruefe(!zeile.contains(u'\n') && !zeile.contains(u'\r'), "a line holds no line end");
        }
    }
    Pruefe(datei.LiesWort().isEmpty(), "past the end there is no number word");
    return 0;
}
