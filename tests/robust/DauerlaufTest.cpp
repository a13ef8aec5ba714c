#include <set>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>

#include <gmock/gmock.h>

#include "display/FehlerMelder.h"
#include "results/RanglistenModell.h"
#include "results/ResultatVerbindung.h"
#include "tests/support/FensterTest.h"
#include "tests/support/JpegTestdaten.h"
#include "tools/EventDatenbank.h"
#include "tools/JpegSchreiber.h"
#include "tools/Schuetzentabelle.h"

using testing::HasSubstr;

namespace {

constexpr int ticks = 10000;
constexpr int zyklus = 1000;
constexpr int ersteSchuetzen = 30;
constexpr int neueJeZyklus = 5;

} // namespace

// A night of the display in a few seconds: 10,000 ticks while the competition software adds
// results, and the database is shut off and its file moved away and back now and then. Nobody
// closes a box for hundreds of ticks. In the sanitizer build this is the leak check as well.
class Dauerlauf : public TFensterTest
{
protected:
    QString Datenbank() const { return verzeichnis.Pfad(QStringLiteral("fs.fdb")); }
    QString Weggelegt() const { return verzeichnis.Pfad(QStringLiteral("fs.fdb.weg")); }

    void FuegeSchuetzenHinzu(int ersteNummer, int anzahl)
    {
        std::vector<TSchuetze> schuetzen = Rangfolge(ersteNummer + anzahl - 1);
        schuetzen.erase(schuetzen.begin(), schuetzen.begin() + (ersteNummer - 1));
        TEventDatenbank ereignis(Datenbank());
        FuegeSchuetzenEin(ereignis, schuetzen, ersteNummer);
    }

    // What an operator or a shutdown does to the display's attachment: the server drops it.
    void TrenneAnzeige(const QString &datei)
    {
        TEventDatenbank ereignis(datei);
        ereignis.FuehreAus(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
    }

    void SchliesseAlleMeldungen()
    {
        while (fenster->Melder().OffeneMeldung())
            SchliesseMeldung();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The error boxes never queue a text twice, nor one that is on screen.
    void PruefeMeldungen(std::set<QString> &gesehen)
    {
        const QStringList alle = Meldungen();
        gesehen.insert(alle.begin(), alle.end());
        const std::set<QString> verschieden(alle.begin(), alle.end());
        ASSERT_EQ(verschieden.size(), std::size_t(alle.size())) << alle.join(u'|').toStdString();
        ASSERT_LE(std::size_t(alle.size()), gesehen.size());
    }
};

TEST_F(Dauerlauf, TenThousandTicksAgainstAChangingFailingDatabase)
{
    LegeEventAn(verzeichnis, Rangfolge(ersteSchuetzen));
    verzeichnis.Schreibe(QStringLiteral("Sponsoring1.jpg"), KodiereJpeg(Einfarbig(QSize(100, 30), Qt::red)));
    // Damaged where only decoding finds it: one report at its first draw, none after.
    verzeichnis.Schreibe(QStringLiteral("Sponsoring2.jpg"),
                         OhneQuantisierungstabelle(KodiereJpeg(Einfarbig(QSize(100, 30), Qt::green))));
    verzeichnis.Schreibe(QStringLiteral("Sponsoring3.jpg"), KodiereJpeg(Einfarbig(QSize(100, 30), Qt::blue)));
    Oeffne();
    // The ticks are this test's; the timer must not add its own while a box is being closed.
    Timer()->stop();
    ASSERT_TRUE(Meldungen().isEmpty());
    // Closed boxes must go, and a tick must make no widget that stays; the style's short-lived
    // animations come and go and are not counted.
    const qsizetype widgets = fenster->findChildren<QWidget *>().size();

    std::set<QString> gesehen;
    int schuetzen = ersteSchuetzen;
    for (int tick = 1; tick <= ticks; ++tick) {
        switch (tick % zyklus) {
        case 100:
            FuegeSchuetzenHinzu(schuetzen + 1, neueJeZyklus);
            schuetzen += neueJeZyklus;
            break;
        case 300:
            ASSERT_TRUE(QDir().rename(Datenbank(), Weggelegt()));
            break;
        case 400:
            ASSERT_THAT(Meldungen().join(u'|').toStdString(), HasSubstr("fs.fdb")) << "at tick " << tick;
            ASSERT_TRUE(QDir().rename(Weggelegt(), Datenbank()));
            break;
        case 600:
            SchliesseAlleMeldungen();
            ASSERT_EQ(fenster->findChildren<QWidget *>().size(), widgets) << "at tick " << tick;
            break;
        }
        // While the file is away the display's attachment is dropped, and dropped again should the
        // display attach once more: until the engine has closed the file it may still find it open
        // under its old name.
        const bool weg = tick % zyklus >= 300 && tick % zyklus < 400;
        if (weg && tick % 10 == 0 && fenster->Verbindung().IstOffen())
            TrenneAnzeige(Weggelegt());
        Tick();
        PruefeMeldungen(gesehen);
        if (HasFatalFailure())
            return;
    }

    // Three kinds of failure, each one text however often it came: the picture, the dropped
    // attachment and the missing file.
    std::vector<std::string> texte;
    for (const QString &text : gesehen)
        texte.push_back(text.toStdString());
    EXPECT_THAT(texte, testing::UnorderedElementsAre("JPEG-Fehler #52.", HasSubstr("shutdown"), HasSubstr("fs.fdb")));

    // Right at the end: a reload shows what the database holds.
    SchliesseAlleMeldungen();
    EXPECT_EQ(fenster->findChildren<QWidget *>().size(), widgets);
    for (int tick = 0;
         tick < 5 && (fenster->act_pos != 22 || Feld("AnzahlRecords")->text() != QString::number(schuetzen)); ++tick)
        Tick();
    const TRangliste inDerDatenbank = TResultatVerbindung().FuehreRanglisteAus();
    ASSERT_EQ(inDerDatenbank.ZeilenAnzahl(), schuetzen);
    EXPECT_EQ(Feld("AnzahlRecords")->text(), QString::number(inDerDatenbank.ZeilenAnzahl()));
    EXPECT_EQ(RangSpalte(), RangTexte(1, 22));
    const TRangliste &gezeigt = fenster->Modell().Rangliste();
    ASSERT_EQ(gezeigt.ZeilenAnzahl(), inDerDatenbank.ZeilenAnzahl());
    for (int zeile = 0; zeile < inDerDatenbank.ZeilenAnzahl(); ++zeile)
        for (int spalte = 0; spalte < inDerDatenbank.SpaltenAnzahl(); ++spalte)
            ASSERT_EQ(gezeigt.Wert(zeile, spalte), inDerDatenbank.Wert(zeile, spalte)) << zeile << "," << spalte;
    EXPECT_TRUE(Meldungen().isEmpty());
}
