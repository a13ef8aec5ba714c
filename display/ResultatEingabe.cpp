#include "display/ResultatEingabe.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include "display/Blaetterer.h"
#include "display/FehlerMelder.h"
#include "display/ResultatKolonnen.h"
#include "display/WebQr.h"
#include "results/Bereitstellung.h"
#include "results/LeseTakt.h"
#include "results/RanglistenModell.h"
#include "settings/AnzeigeEinstellungen.h"
#include "settings/BetriebsEinstellungen.h"
#include "settings/DateiSuche.h"
#include "settings/GanzzahlText.h"
#include "settings/RanglisteIni.h"
#include "settings/SprachTabelle.h"
#include "web/WebAnsicht.h"

namespace {

// The rank column's title, from the first page on.
const QString rangTitel = QStringLiteral("Rang");

} // namespace

TSFSchuetzen::TSFSchuetzen(QWidget *parent)
    : QMainWindow(parent)
    , melder_(new TFehlerMelder(this))
    , modell_(new TRanglistenModell(this))
    , sponsorBilder_(layout_.Groesse(Lage::Image2))
{
    // A Rangliste.ini, whatever it holds, switches on what we add to the display: in the boxes, the
    // context of a message, such as which database could not be opened.
    melder_->ZeigeKontext(TRanglisteIni::Existiert());
    // The display's deployment settings come first: they say how the window reaches the database and
    // how it stands on its screen. A bad display setting fails start-up like a malformed file.
    melder_->FuehreAus([&] {
        TRanglisteIni ini;
        anzeige_ = LeseAnzeigeEinstellungen(ini);
        betrieb_ = LeseBetriebsEinstellungen(ini);
        webEinstellungen_ = LeseWebEinstellungen(ini);
        verbindung_.SetzeVerbindungsDaten(LeseVerbindungsDaten(ini));
        bereitstellungGelesen_ = true;
    });
    // A file that fails anywhere may be wrong in [Datenbank] too: rather than guess which database
    // was meant, or show the one in the working folder, the display opens none.
    if (!bereitstellungGelesen_)
        verbindung_.Sperre(QStringLiteral("Die Anzeige öffnet keine Datenbank, bis %1 berichtigt und die Anzeige "
                                          "neu gestartet ist")
                               .arg(FindeDatei(TRanglisteIni::StandardDatei())));
    connect(&verbindung_, &TDatenbankThread::Beantwortet, this, &TSFSchuetzen::NimmAntwort);
    BaueSteuerelemente();
    // One retry at a time: it is armed only by a start-up that has failed, after that start-up's end.
    wiederanlauf_ = new QTimer(this);
    wiederanlauf_->setObjectName(QStringLiteral("TimerWiederanlauf"));
    wiederanlauf_->setSingleShot(true);
    connect(wiederanlauf_, &QTimer::timeout, this, &TSFSchuetzen::TimerWiederanlaufTimer);
    FormCreate();
}

TSFSchuetzen::~TSFSchuetzen() = default;

// Start-up. A failing stage is reported and skips the stages after it; the window opens all the same.
// With a database folder the connection opens at stage 4, and the stages after it go on when the
// database thread has answered. With a restart delay in Rangliste.ini the whole start-up runs again
// that much later.
void TSFSchuetzen::FormCreate()
{
    startAnfrage_ = 0; // the answer to an earlier start-up's request comes too late now
    bool oeffnen = false;
    const bool gelungen = melder_->FuehreAus([&] {
        einstellungen.save_file_nr = 0;
        act_pos = 1;
        tabellen_laenge = Lage::tabellenZeilen;
        SprachTabelle = std::make_unique<TSprachTabelle>();
        LeseEinstellungen(einstellungen, *SprachTabelle, [this](bool roll_balken) { WendeRollBalkenAn(roll_balken); });
        if (!bereitstellungGelesen_)
            return; // its failure has been reported, and start-up ends here as at any failing stage
        // Before the database: phones get the page, and the last ranking read, while the database is
        // still out of reach.
        StarteWebAnsicht();
        oeffnen = verbindung_.SetzeDatenbankOrt(einstellungen.db_dir, einstellungen.zeile14);
    });
    if (!gelungen)
        BeendeStart(false);
    else if (!bereitstellungGelesen_)
        return; // not retried either: the file needs correcting, and the display starting again
    else if (oeffnen)
        startAnfrage_ = verbindung_.Oeffne();
    else
        SetzeStartFort();
}

void TSFSchuetzen::SetzeStartFort()
{
    BeendeStart(melder_->FuehreAus([&] {
        SprachTabelle->LadeSprachTabelle(SprachTabelle->akt_sprache);
        {
            // What was drawn shows even when a picture fails: picture 1 when a later one cannot be
            // loaded, the white surface when picture 1 itself cannot be decoded.
            const auto zeige = qScopeGuard([this] { ZeigeSponsorBild(); });
            sponsorBilder_.LadeSponsorBilder();
        }
        TimerScroll->start();
    }));
}

void TSFSchuetzen::BeendeStart(bool gelungen)
{
    const bool wiederholt = std::exchange(wiederholterStart_, false);
    if (!gelungen)
        PlaneWiederanlauf();
    // The first show went by with the failed start-up: the window shows the ranking now, as it would
    // have then. Before the first show, that show does it.
    else if (wiederholt && gezeigt_)
        FormShow();
}

void TSFSchuetzen::PlaneWiederanlauf()
{
    if (betrieb_.wiederanlauf && !wiederanlauf_->isActive())
        wiederanlauf_->start(*betrieb_.wiederanlauf * 1000);
}

void TSFSchuetzen::TimerWiederanlaufTimer()
{
    wiederanlauf_->stop(); // called before its time, it leaves no second retry pending
    wiederholterStart_ = true;
    FormCreate();
}

// A web view that cannot start is reported once in a run of the program; the display runs on without it.
void TSFSchuetzen::StarteWebAnsicht()
{
    // A start-up that runs again keeps the server that runs; one whose port was taken tries again.
    if (!webEinstellungen_ || webAnsicht_)
        return;
    try {
        webAnsicht_ = std::make_unique<TWebAnsicht>(*webEinstellungen_,
                                                    [this](const QString &meldung) { melder_->Melde(meldung); });
        if (gezeigt_)
            webAnsicht_->SetzeRollenBis(max_rang);
        if (webEinstellungen_->qr)
            webQr_ = std::make_unique<TWebQr>(
                *webEinstellungen_, SprachKuerzel(SprachTabelle ? SprachTabelle->akt_sprache : sprache_deutsch),
                flaeche_, layout_);
        StarteWebAktualisierung();
    } catch (const std::exception &fehler) {
        if (!std::exchange(webFehlerGemeldet_, true))
            melder_->Melde(QString::fromUtf8(fehler.what()));
    }
}

// The web view's own reads, on its cadence: what they read goes to the web view alone, so the screen
// shows and reloads as it would without them. The screen's reloads go to the web view as well.
void TSFSchuetzen::StarteWebAktualisierung()
{
    if (webEinstellungen_->aktualisierung == 0)
        return;
    auto *takt = new TLeseTakt(
        verbindung_, std::chrono::seconds(webEinstellungen_->aktualisierung),
        [this](const TDatenbankAntwort &antwort) { melder_->FuehreAus([&] { NimmWebAntwort(antwort); }); }, this);
    takt->setObjectName(QStringLiteral("WebAktualisierung"));
}

// A read of the web view's own that failed is no box: phones keep the last ranking, with its time, and
// learn since when reads fail. The screen's own reads report their failures as without the web view.
void TSFSchuetzen::NimmWebAntwort(const TDatenbankAntwort &antwort)
{
    if (antwort.fehler)
        webAnsicht_->LesenFehlgeschlagen(QDateTime::currentDateTime());
    else
        VeroeffentlicheRangliste(antwort.rangliste, antwort.gelesen);
}

void TSFSchuetzen::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!gezeigt_) {
        gezeigt_ = true;
        // Only a window on screen knows its frame, for which a window fitted to its screen leaves room.
        if (!anzeige_.vollbild && !anzeige_.skalierung)
            PasseAnBildschirmAn();
        FormShow();
    }
}

void TSFSchuetzen::FormShow()
{
    melder_->FuehreAus([this] {
        max_rang = GanzzahlWertOder(MaxRang->text(), tabellen_laenge);
        if (webAnsicht_)
            webAnsicht_->SetzeRollenBis(max_rang);
        NormalAnzeige();
        ersteAnzeigeLaedt_ = true;
        SchuetzenRangliste();
    });
}

void TSFSchuetzen::NormalAnzeige()
{
    DBGridSF->setVisible(true);
}

void TSFSchuetzen::SchuetzenRangliste()
{
    if (!neuladenAnfrage_)
        neuladenAnfrage_ = verbindung_.LiesRangliste();
}

void TSFSchuetzen::NimmAntwort(const TDatenbankAntwort &antwort)
{
    if (antwort.nr == startAnfrage_) {
        // Stage 4 has opened the database, and start-up goes on; or it has failed, which ends start-up.
        startAnfrage_ = 0;
        if (!antwort.fehler) {
            SetzeStartFort();
            return;
        }
        melder_->FuehreAus([&] { throw *antwort.fehler; }); // reported as every failure is
        BeendeStart(false);
    } else if (antwort.nr == neuladenAnfrage_) {
        neuladenAnfrage_ = 0;
        melder_->FuehreAus([&] { ZeigeRangliste(antwort); });
    }
}

// The reload's rows have arrived, or its failure.
void TSFSchuetzen::ZeigeRangliste(const TDatenbankAntwort &antwort)
{
    const bool ersteAnzeige = std::exchange(ersteAnzeigeLaedt_, false);
    const bool sponsorWechsel = std::exchange(sponsorWechselWartet_, false);
    if (antwort.fehler) {
        if (webAnsicht_)
            webAnsicht_->LesenFehlgeschlagen(QDateTime::currentDateTime());
        if (betrieb_.wiederanlauf) {
            // A display that runs unattended keeps the last ranking it read and pages on through it, so
            // that a clubhouse never sees an empty grid because the office PC restarts. A database that
            // cannot be opened at the first show may await an FCONFIG.DAT that is written later.
            if (modell_->Rangliste().IstOffen())
                ZeigeErsteSeite();
            if (ersteAnzeige && !antwort.offen)
                PlaneWiederanlauf();
        } else {
            // A failed run leaves no result open.
            modell_->SetzeRangliste(TRangliste());
            ZeigeSeite({});
        }
        throw *antwort.fehler;
    }

    modell_->SetzeRangliste(antwort.rangliste);
    PasseKolonnenAn();
    VeroeffentlicheRangliste(modell_->Rangliste(), antwort.gelesen);
    ZeigeErsteSeite();
    // A display that runs unattended is not left covered by a database failure that has passed.
    if (betrieb_.wiederanlauf)
        melder_->SchliesseDatenbankMeldungen();
    if (sponsorWechsel)
        WechsleSponsorBild();
}

void TSFSchuetzen::ZeigeErsteSeite()
{
    TRangSeite seite;
    modell_->BewegeCursor([&](TRangliste &ergebnis) { seite = ErsteSeite(ergebnis, tabellen_laenge, act_pos); });
    const TRangliste &ergebnis = modell_->Rangliste();
    AnzahlRecords->setText(QString::number(ergebnis.ZeilenAnzahl()));
    RangNr->horizontalHeaderItem(0)->setText(rangTitel);
    DBGridSF->setVerticalScrollBarPolicy(ergebnis.ZeilenAnzahl() > 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The new rows' scroll range now, not at the next paint, so that the page can be scrolled to.
    DBGridSF->doItemsLayout();
    ZeigeSeite(seite);
}

void TSFSchuetzen::TimerScrollTimer()
{
    melder_->FuehreAus([this] {
        const int sekunden = ScrollIntervall(ScrollZeit->text());
        ScrollZeit->setText(QString::number(sekunden));
        if (TimerScroll->interval() != sekunden * 1000)
            TimerScroll->setInterval(sekunden * 1000);

        // A tick that comes while a reload is under way turns the picture itself.
        sponsorWechselWartet_ = false;
        // While a reload is under way the page stays as it is; the reload shows its first page.
        if (!neuladenAnfrage_) {
            std::optional<TRangSeite> seite;
            modell_->BewegeCursor(
                [&](TRangliste &ergebnis) { seite = NaechsteSeite(ergebnis, tabellen_laenge, max_rang, act_pos); });
            if (seite) {
                ZeigeSeite(*seite);
            } else {
                // The picture turns once the reload's rows are shown; a reload that fails leaves it, as
                // a tick whose reload fails goes no further.
                SchuetzenRangliste();
                sponsorWechselWartet_ = true;
                return;
            }
        }
        WechsleSponsorBild();
    });
}

void TSFSchuetzen::WechsleSponsorBild()
{
    // A picture whose decoding failed shows what was decoded of it, not the one before it.
    const auto zeige = qScopeGuard([this] { ZeigeSponsorBild(); });
    sponsorBilder_.WechsleSponsorBild();
}

void TSFSchuetzen::MaxRangChange()
{
    max_rang = GanzzahlWertOder(MaxRang->text(), tabellen_laenge);
    if (webAnsicht_)
        webAnsicht_->SetzeRollenBis(max_rang);
}

void TSFSchuetzen::PasseKolonnenAn()
{
    for (int spalte = 0; spalte < kolonnen_anzahl; ++spalte)
        DBGridSF->setColumnWidth(spalte, layout_.Pixel(kolonnenBreiten[spalte]));
}

void TSFSchuetzen::DBGridSFDrawColumnCell(int spalte)
{
    melder_->FuehreAus([&] {
        if (SprachTabelle && spalte < kolonnen_anzahl)
            modell_->SetzeTitel(spalte, KolonnenTitel(spalte, *SprachTabelle));
    });
}

// Until the first picture is drawn the area shows nothing, and the yellow ground shows through.
void TSFSchuetzen::ZeigeSponsorBild()
{
    if (!sponsorBilder_.IstGezeichnet())
        return;
    Image2->setPixmap(QPixmap::fromImage(sponsorBilder_.Flaeche()));
    Image2->raise();
}

void TSFSchuetzen::ZeigeSeite(const TRangSeite &seite)
{
    for (int zeile = 0; zeile < Lage::tabellenZeilen; ++zeile) {
        const bool belegt = zeile < int(seite.raenge.size());
        RangNr->item(zeile, 0)->setText(belegt ? QString::number(seite.raenge[zeile]) : QString());
    }
    // The grid follows the cursor: it scrolls just far enough for the cursor row to be its last one.
    DBGridSF->verticalScrollBar()->setValue(std::max(0, seite.ersteZeile - 1));
    if (webAnsicht_)
        webAnsicht_->NeueSeite(seite.raenge);
}

void TSFSchuetzen::VeroeffentlicheRangliste(const TRangliste &rangliste, const QDateTime &zeit)
{
    if (!webAnsicht_)
        return;
    TWebRangliste eingabe;
    eingabe.rangliste = rangliste;
    eingabe.titel = GezeigteTitel(rangliste, SprachTabelle.get());
    eingabe.rangTitel = rangTitel;
    eingabe.sprache = SprachKuerzel(SprachTabelle ? SprachTabelle->akt_sprache : sprache_deutsch);
    eingabe.zeit = zeit;
    webAnsicht_->NeueRangliste(std::move(eingabe));
}
