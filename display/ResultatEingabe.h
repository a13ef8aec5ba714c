#pragma once

#include <memory>
#include <optional>

#include <QDateTime>
#include <QMainWindow>
#include <QRect>
#include <QString>

#include "bilder/SponsorBilder.h"
#include "display/FensterLayout.h"
#include "results/DatenbankThread.h"
#include "settings/AnzeigeEinstellungen.h"
#include "settings/BetriebsEinstellungen.h"
#include "settings/Einstellungen.h"
#include "settings/WebEinstellungen.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QTableView;
class QTableWidget;
class QTimer;
class TBildschirmFolger;
class TFehlerMelder;
class TGitterStil;
class TKolonnenDelegat;
class TRanglistenModell;
class TWebAnsicht;
class TWebQr;
class TZeigerAusblender;
struct TRangSeite;

// The display: one window that shows the running ranking page by page. Everything happens in its
// handlers, on the GUI thread: start-up while it is created, the first page when it is first shown,
// a page on every tick of TimerScroll. Only the database work runs elsewhere, on the database thread
// (TDatenbankThread): the handlers ask, and go on with the stage that needs the database when its
// answer arrives, so that nothing here ever waits for the database. The handlers are in
// ResultatEingabe.cpp; the controls, their layout and how they follow the screen in FensterAufbau.cpp.
class TSFSchuetzen final : public QMainWindow
{
    Q_OBJECT

public:
    explicit TSFSchuetzen(QWidget *parent = nullptr);
    ~TSFSchuetzen() override;

    // State of the window, as the handlers share it; the installation's settings among it.
    TEinstellungen einstellungen;
    qint32 act_pos = 0;
    qint32 tabellen_laenge = 0;
    qint32 max_rang = 0;

    TFehlerMelder &Melder() const { return *melder_; }
    // The connection to the event database, through the database thread.
    TDatenbankThread &Verbindung() { return verbindung_; }
    const TRanglistenModell &Modell() const { return *modell_; }
    // How the window stands on its screen, from Rangliste.ini, and the layout it has there now.
    const TAnzeigeEinstellungen &Anzeige() const { return anzeige_; }
    const TFensterLayout &Layout() const { return layout_; }
    // The web view, where Rangliste.ini has a [Web] section and its server runs; else nullptr.
    const TWebAnsicht *WebAnsicht() const { return webAnsicht_.get(); }
    // The web view's QR code on the screen, where [Web] asks for it; else nullptr.
    const TWebQr *WebQr() const { return webQr_.get(); }

public Q_SLOTS:
    void FormShow();
    // Asks for the reload; its first page shows when its rows arrive. One reload at a time.
    void SchuetzenRangliste();
    void NormalAnzeige();
    void TimerScrollTimer();
    void MaxRangChange();
    void DBGridSFDrawColumnCell(int spalte);
    // Puts the window on its screen and fits the layout to it: at start-up, and again whenever a
    // screen comes or goes or the window's screen changes its size.
    void PasseAnBildschirmAn();
    // A start-up that failed runs again, from its first stage, once TimerWiederanlauf has run down:
    // only where Rangliste.ini asks for it.
    void TimerWiederanlaufTimer();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BaueSteuerelemente();
    void WendeLayoutAn();
    void FormCreate();
    // Start-up's stages after the database's.
    void SetzeStartFort();
    void BeendeStart(bool gelungen);
    void PlaneWiederanlauf();
    void NimmAntwort(const TDatenbankAntwort &antwort);
    void ZeigeRangliste(const TDatenbankAntwort &antwort);
    void ZeigeErsteSeite();
    void ZeigeSeite(const TRangSeite &seite);
    void PasseKolonnenAn();
    void WendeRollBalkenAn(bool roll_balken);
    // A title or a record indicator's row, repainted where its text changed.
    void ZeichneKopf(Qt::Orientation richtung, int abschnitt);
    void ZeichneLogo();
    void ZeigeSponsorBild();
    void WechsleSponsorBild();
    void StarteWebAnsicht();
    // Hands the web view a ranking read at that time, with the titles the grid shows for it.
    void VeroeffentlicheRangliste(const TRangliste &rangliste, const QDateTime &zeit);
    void StarteWebAktualisierung();
    void NimmWebAntwort(const TDatenbankAntwort &antwort);

    bool bereitstellungGelesen_ = false; // Rangliste.ini read without a failure
    TAnzeigeEinstellungen anzeige_;
    TBetriebsEinstellungen betrieb_;
    TFensterLayout layout_;
    qreal pixelVerhaeltnis_ = 1.0;
    bool platziert_ = false;
    TFehlerMelder *melder_;
    TDatenbankThread verbindung_;
    quint64 startAnfrage_ = 0;          // start-up waits for the database's answer to this request
    quint64 neuladenAnfrage_ = 0;       // the reload under way
    bool ersteAnzeigeLaedt_ = false;    // the reload under way is the first show's
    bool wiederholterStart_ = false;    // the start-up under way is a retry
    bool sponsorWechselWartet_ = false; // the reload under way turns the sponsor picture when it is shown
    TRanglistenModell *modell_;
    TSponsorBilder sponsorBilder_;
    bool gezeigt_ = false;
    std::optional<TWebEinstellungen> webEinstellungen_;
    std::unique_ptr<TWebAnsicht> webAnsicht_;
    std::unique_ptr<TWebQr> webQr_;
    bool webFehlerGemeldet_ = false;

    QScrollArea *rollFlaeche_ = nullptr;
    QWidget *flaeche_ = nullptr;
    TGitterStil *gitterStil_ = nullptr;
    TKolonnenDelegat *delegat_ = nullptr;
    TZeigerAusblender *zeigerAusblender_ = nullptr;
    TBildschirmFolger *bildschirmFolger_ = nullptr;
    QTableView *DBGridSF = nullptr;
    QTableWidget *RangNr = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QLineEdit *MaxRang = nullptr;
    QLineEdit *ScrollZeit = nullptr;
    QLineEdit *AnzahlRecords = nullptr;
    QTimer *TimerScroll = nullptr;
    QTimer *wiederanlauf_ = nullptr;
};
