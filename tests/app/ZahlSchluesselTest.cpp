/*
 * Runs the number keys of Rangliste.ini listed in one table through the same accepted and refused
 * spellings. For each text a small file with one section and one key is built, parsed and given to
 * that section's own reader. Accepted means the reader returns the expected number; refused means
 * it throws a std::runtime_error that names section, key and text. A further number key needs only
 * a further row in the table.
 */
#include <chrono>
#include <functional>
#include <stdexcept>

#include <gmock/gmock.h>

#include "results/Bereitstellung.h"
#include "settings/AnzeigeEinstellungen.h"
#include "settings/BetriebsEinstellungen.h"
#include "settings/RanglisteIni.h"
#include "settings/WebEinstellungen.h"
#include "tests/support/IniFaelle.h"
#include "tests/support/QStringDrucken.h"

namespace {

// Brings the deadlines back to the unit of the file, so 600000 ms compares as 600. A fraction of a
// second would be cut off.
int Sekunden(std::chrono::milliseconds frist)
{
    return int(std::chrono::duration_cast<std::chrono::seconds>(frist).count());
}

// A number key of Rangliste.ini, its bounds, and how its section's reader hands out its value.
struct TZahlSchluessel
{
    QString abschnitt;
    QString schluessel;
    // Both bounds are allowed values themselves; the test refuses the numbers one below and one
    // above them.
    int kleinste;
    int groesste;
    // Must let the reader's std::runtime_error through, as the test counts that as the refusal.
    std::function<int(const TRanglisteIni &)> lies;
};

// value() on an empty optional throws std::bad_optional_access, which is no std::runtime_error and
// so cannot pass for a refusal. The web rows use -> without a check and rely on Ini writing the
// section [Web], which switches the web view on.
const TZahlSchluessel zahlSchluessel[] = {
    {QStringLiteral("Datenbank"), QStringLiteral("Port"), 1, 65535,
     [](const TRanglisteIni &ini) { return LeseVerbindungsDaten(ini).port; }},
    {QStringLiteral("Datenbank"), QStringLiteral("Verbindungsfrist"), 1, 600,
     [](const TRanglisteIni &ini) { return Sekunden(LeseVerbindungsDaten(ini).verbindungsFrist); }},
    {QStringLiteral("Datenbank"), QStringLiteral("Antwortfrist"), 1, 600,
     [](const TRanglisteIni &ini) { return Sekunden(LeseVerbindungsDaten(ini).antwortFrist); }},
    {QStringLiteral("Anzeige"), QStringLiteral("Bildschirm"), 1, 999,
     [](const TRanglisteIni &ini) { return LeseAnzeigeEinstellungen(ini).bildschirm.value(); }},
    {QStringLiteral("Betrieb"), QStringLiteral("Wiederanlauf"), kuerzesterWiederanlauf, laengsterWiederanlauf,
     [](const TRanglisteIni &ini) { return LeseBetriebsEinstellungen(ini).wiederanlauf.value(); }},
    {QStringLiteral("Web"), QStringLiteral("Port"), 1, 65535,
     [](const TRanglisteIni &ini) { return LeseWebEinstellungen(ini)->port; }},
    {QStringLiteral("Web"), QStringLiteral("Verbindungen"), 1, 100000,
     [](const TRanglisteIni &ini) { return LeseWebEinstellungen(ini)->verbindungen; }},
    {QStringLiteral("Web"), QStringLiteral("VerbindungenJeAdresse"), 1, 100000,
     [](const TRanglisteIni &ini) { return LeseWebEinstellungen(ini)->verbindungenJeAdresse; }},
    {QStringLiteral("Web"), QStringLiteral("Zeitlimit"), 1, 600,
     [](const TRanglisteIni &ini) { return LeseWebEinstellungen(ini)->zeitlimit; }},
    // 0 too, outside the range: WebEinstellungenTest.
    {QStringLiteral("Web"), QStringLiteral("Aktualisierung"), kuerzesteWebAktualisierung, laengsteWebAktualisierung,
     [](const TRanglisteIni &ini) { return LeseWebEinstellungen(ini)->aktualisierung; }},
};

TRanglisteIni Ini(const TZahlSchluessel &zahl, const QString &text)
{
    // All three texts go into one arg call, which replaces in a single pass, so a "%1" within a
    // value would stay as it is.
    return RanglisteIniAus(QStringLiteral("[%1]\n%2=%3\n").arg(zahl.abschnitt, zahl.schluessel, text).toUtf8());
}

// The other digits of the world, as an operator's keyboard or a copied text may bring them.
QString FremdeZiffern(const QString &text, char16_t null)
{
    // Works only for the digits 0 to 9, as each character is shifted by its distance from '0':
    // with U+0660 as zero, '7' becomes U+0667.
    QString fremd;
    for (const QChar ziffer : text)
        fremd.append(QChar(char16_t(null + ziffer.unicode() - u'0')));
    return fremd;
}

} // namespace

TEST(RanglisteIni, EveryNumberKeyTakesPlainDecimalDigitsWithinItsBoundsAndNothingElse)
{
    for (const TZahlSchluessel &zahl : zahlSchluessel) {
        const std::string wo = QStringLiteral("[%1] %2").arg(zahl.abschnitt, zahl.schluessel).toStdString();
        const QString klein = QString::number(zahl.kleinste);
        const QString gross = QString::number(zahl.groesste);

        // Leading zeros change nothing: "0600" is 600, not the octal 384, and a long row of zeros
        // does not count as an overflow.
        const std::pair<QString, int> gut[] = {
            {klein, zahl.kleinste},
            {gross, zahl.groesste},
            {QStringLiteral("0") + gross, zahl.groesste},
            {QStringLiteral("0000000000000000000000") + klein, zahl.kleinste},
        };
        for (const auto &[text, wert] : gut) {
            // Catching here turns a refusal into a failure with the key's name and lets the
            // remaining rows run.
            try {
                EXPECT_EQ(zahl.lies(Ini(zahl, text)), wert) << wo << " = " << text.toStdString();
            } catch (const std::runtime_error &fehler) {
                ADD_FAILURE() << wo << " = " << text.toStdString() << " refused: " << fehler.what();
            }
        }

        // Beyond the bounds, most rows are texts that a lenient parser would take: "0x10" is 16
        // and "1e2" is 100, and foreign digits count as digits in Unicode. "6 5535" must not be
        // read as 6 or as 65535. The twenty nines do not fit into 64 bits, so an overflow must not
        // wrap round to an allowed number.
        const QString schlecht[] = {
            QString::number(zahl.kleinste - 1),
            QString::number(zahl.groesste + 1),
            QStringLiteral("99999999999999999999"),
            QStringLiteral("+") + klein,
            QStringLiteral("-") + klein,
            gross.left(1) + QLatin1Char(' ') + gross.mid(1),
            gross.left(1) + QChar(u'\u00a0') + gross.mid(1),
            gross.left(1) + QChar(u'\0') + gross.mid(1),
            gross + QStringLiteral(".0"),
            gross + QStringLiteral("s"),
            QStringLiteral("0x10"),
            QStringLiteral("$10"),
            QStringLiteral("1e2"),
            FremdeZiffern(gross, u'\u0660'),
            FremdeZiffern(gross, u'\uff10'),
            QStringLiteral("zehn"),
        };
        for (const QString &text : schlecht) {
            try {
                // The value is dropped, since reaching the next line is already the failure.
                zahl.lies(Ini(zahl, text));
                ADD_FAILURE() << wo << " = " << text.toStdString() << " accepted";
            } catch (const std::runtime_error &fehler) {
                // A message shows a NUL as the symbol for it.
                const QString gezeigt = QString(text).replace(QChar(u'\0'), QChar(u'\u2400'));
                // The message has to quote the text as it was given, for example [Web]: Port "0"
                // ist keine, and what follows is left open. The section matters because Port
                // exists under two of them.
                EXPECT_TRUE(
                    QString::fromUtf8(fehler.what())
                        .contains(
                            QStringLiteral("[%1]: %2 \"%3\" ist keine ").arg(zahl.abschnitt, zahl.schluessel, gezeigt)))
                    << wo << " = " << text.toStdString() << ": " << fehler.what();
            }
        }
    }
}
