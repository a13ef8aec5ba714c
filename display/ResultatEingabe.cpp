#include "display/ResultatEingabe.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include "display/Blaetterer.h"
#include "display/FehlerMelder.h"
#include "display/GitterStil.h"
#include "display/ResultatKolonnen.h"
#include "display/Zielscheibe.h"
#include "results/Bereitstellung.h"
#include "results/RanglistenModell.h"
#include "settings/GanzzahlText.h"
#include "settings/RanglisteIni.h"
#include "settings/SprachTabelle.h"

namespace {

constexpr int entwurfsIntervall = 30000;
const QColor hintergrund(Qt::yellow);

template <class Widget>
Widget *Platziere(Widget *widget, const TLage &lage, const TFensterLayout &layout)
{
    widget->setObjectName(QString::fromLatin1(lage.name));
    widget->setGeometry(layout.rechteck(lage));
    widget->setFont(layout.schrift(lage));
    return widget;
}

QLabel *Beschriftung(QWidget *eltern, const TLage &lage, const QString &text, const TFensterLayout &layout)
{
    auto *label = Platziere(new QLabel(text, eltern), lage, layout);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLineEdit *Zahlenfeld(QWidget *eltern, const TLage &lage, const QString &text, const TFensterLayout &layout)
{
    auto *feld = Platziere(new QLineEdit(text, eltern), lage, layout);
    feld->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    feld->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), feld));
    return feld;
}

// Both grids: fixed rows, a fixed title row, never sized to their contents (that would walk every row).
void RichteZeilenEin(QTableView *gitter, int zeilenHoehe)
{
    // The grids stand on the yellow ground but are not yellow themselves.
    QPalette farben = gitter->palette();
    farben.setColor(QPalette::Window, farben.color(QPalette::Base));
    gitter->setPalette(farben);
    gitter->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gitter->verticalHeader()->setMinimumSectionSize(1);
    gitter->verticalHeader()->setDefaultSectionSize(zeilenHoehe);
    gitter->horizontalHeader()->setFixedHeight(zeilenHoehe);
    gitter->horizontalHeader()->setHighlightSections(false);
    gitter->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gitter->setSelectionMode(QAbstractItemView::NoSelection);
    gitter->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    gitter->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

} // namespace

TSFSchuetzen::TSFSchuetzen(QWidget *parent)
    : QMainWindow(parent)
    , melder_(new TFehlerMelder(this))
    , modell_(new TRanglistenModell(this))
    , sponsorBilder_(layout_.groesse(Lage::Image2))
{
    // The display's deployment settings come first: they say how the window reaches the database.
    std::optional<TRanglisteIni> bereitstellung;
    melder_->FuehreAus([&] { bereitstellung.emplace(); });
    BaueSteuerelemente();
    FormCreate(bereitstellung);
}

TSFSchuetzen::~TSFSchuetzen() = default;

void TSFSchuetzen::BaueSteuerelemente()
{
    setObjectName(QString::fromLatin1(Lage::SFSchuetzen.name));
    setWindowTitle(QStringLiteral("Laufende Rangliste / Classement actuel"));
    setWindowIcon(ZielscheibenSymbol());
    setFont(layout_.schrift(Lage::SFSchuetzen));
    move(0, 0);
    resize(layout_.groesse(Lage::SFSchuetzen));

    // The fixed layout sits on a surface of its own, so that a smaller window can scroll over it.
    rollFlaeche_ = new QScrollArea(this);
    rollFlaeche_->setObjectName(QStringLiteral("RollFlaeche"));
    rollFlaeche_->setFrameShape(QFrame::NoFrame);
    rollFlaeche_->setFocusPolicy(Qt::NoFocus);
    rollFlaeche_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rollFlaeche_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette gelb = rollFlaeche_->palette();
    gelb.setColor(QPalette::Window, hintergrund);
    rollFlaeche_->setPalette(gelb);
    rollFlaeche_->setAutoFillBackground(true);
    setCentralWidget(rollFlaeche_);

    auto *flaeche = new QWidget;
    flaeche->setObjectName(QStringLiteral("Flaeche"));
    flaeche->setFixedSize(layout_.groesse(Lage::SFSchuetzen));
    flaeche->setPalette(gelb);
    flaeche->setAutoFillBackground(true);
    rollFlaeche_->setWidget(flaeche);

    const int zeilenHoehe = layout_.pixel(Lage::zeilenHoehe);

    DBGridSF = Platziere(new QTableView(flaeche), Lage::DBGridSF, layout_);
    DBGridSF->setModel(modell_);
    auto *delegat = new TKolonnenDelegat(DBGridSF);
    DBGridSF->setItemDelegate(delegat);
    connect(delegat, &TKolonnenDelegat::zelleGezeichnet, this, &TSFSchuetzen::DBGridSFDrawColumnCell);
    RichteZeilenEin(DBGridSF, zeilenHoehe);
    DBGridSF->horizontalHeader()->setFont(layout_.schrift(Lage::DBGridSF));
    DBGridSF->verticalHeader()->setFixedWidth(layout_.pixel(11));
    DBGridSF->verticalHeader()->setSectionsClickable(false);
    DBGridSF->horizontalHeader()->setSectionsClickable(false);
    DBGridSF->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBGridSF->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *gitterStil = new TGitterStil(DBGridSF);
    for (QWidget *teil : std::initializer_list<QWidget *>{DBGridSF, DBGridSF->horizontalScrollBar(), DBGridSF->verticalScrollBar()})
        teil->setStyle(gitterStil);
    gitterStil->setzeRollbalkenBreite(DBGridSF->height() - 2 * DBGridSF->frameWidth()
                                      - (Lage::tabellenZeilen + 1) * zeilenHoehe);
    DBGridSF->setVisible(false);

    RangNr = Platziere(new QTableWidget(Lage::tabellenZeilen, 1, flaeche), Lage::RangNr, layout_);
    RichteZeilenEin(RangNr, zeilenHoehe);
    RangNr->verticalHeader()->hide();
    RangNr->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    RangNr->horizontalHeader()->setFont(layout_.schrift(Lage::RangNr));
    RangNr->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RangNr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RangNr->setHorizontalHeaderItem(0, new QTableWidgetItem);
    for (int zeile = 0; zeile < Lage::tabellenZeilen; ++zeile) {
        auto *zelle = new QTableWidgetItem;
        zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        RangNr->setItem(zeile, 0, zelle);
    }

    Image1 = Platziere(new QLabel(flaeche), Lage::Image1, layout_);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    melder_->FuehreAus([this] { ZeichneLogo(); });
    Image2 = Platziere(new QLabel(flaeche), Lage::Image2, layout_);
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Beschriftung(flaeche, Lage::Label2, QStringLiteral("Rollen bis"), layout_);
    MaxRang = Zahlenfeld(flaeche, Lage::MaxRang, QStringLiteral("9999"), layout_);
    Beschriftung(flaeche, Lage::Label1, QStringLiteral(". Rang"), layout_);
    Beschriftung(flaeche, Lage::LabelScrollZyklus, QStringLiteral("Rollen nach"), layout_);
    ScrollZeit = Zahlenfeld(flaeche, Lage::ScrollZeit, QStringLiteral("30"), layout_);
    Beschriftung(flaeche, Lage::LabelSec, QStringLiteral("Sec."), layout_);
    AnzahlRecords = Zahlenfeld(flaeche, Lage::AnzahlRecords, QString(), layout_);
    AnzahlRecords->setReadOnly(true);
    Beschriftung(flaeche, Lage::LabelTeilnehmer, QStringLiteral("Teilnehmer"), layout_);

    for (QWidget *w : flaeche->findChildren<QWidget *>())
        w->setFocusPolicy(Qt::NoFocus);
    for (QWidget *w : std::initializer_list<QWidget *>{DBGridSF, AnzahlRecords, RangNr, ScrollZeit, MaxRang})
        w->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(DBGridSF, AnzahlRecords);
    setTabOrder(AnzahlRecords, RangNr);
    setTabOrder(RangNr, ScrollZeit);
    setTabOrder(ScrollZeit, MaxRang);

    connect(MaxRang, &QLineEdit::textChanged, this, &TSFSchuetzen::MaxRangChange);

    TimerScroll = new QTimer(this);
    TimerScroll->setObjectName(QStringLiteral("TimerScroll"));
    TimerScroll->setInterval(entwurfsIntervall);
    connect(TimerScroll, &QTimer::timeout, this, &TSFSchuetzen::TimerScrollTimer);
}

// Start-up. A failing stage is reported and skips the stages after it; the window opens all the same.
void TSFSchuetzen::FormCreate(const std::optional<TRanglisteIni> &bereitstellung)
{
    melder_->FuehreAus([&] {
        einstellungen.save_file_nr = 0;
        act_pos = 1;
        tabellen_laenge = Lage::tabellenZeilen;
        SprachTabelle = std::make_unique<TSprachTabelle>();
        LeseEinstellungen(einstellungen, *SprachTabelle, [this](bool roll_balken) { WendeRollBalkenAn(roll_balken); });
        if (!bereitstellung)
            return; // its failure has been reported, and start-up ends here as at any failing stage
        verbindung_.setzeVerbindungsDaten(LeseVerbindungsDaten(*bereitstellung));
        verbindung_.SetzeDatenbankOrt(einstellungen.db_dir);
        SprachTabelle->LadeSprachTabelle(SprachTabelle->akt_sprache);
        sponsorBilder_.LadeSponsorBilder();
        ZeigeSponsorBild();
        TimerScroll->start();
    });
}

void TSFSchuetzen::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!gezeigt_) {
        gezeigt_ = true;
        FormShow();
    }
}

void TSFSchuetzen::FormShow()
{
    melder_->FuehreAus([this] {
        max_rang = GanzzahlWertOder(MaxRang->text(), tabellen_laenge);
        NormalAnzeige();
        SchuetzenRangliste();
    });
}

void TSFSchuetzen::NormalAnzeige()
{
    DBGridSF->setVisible(true);
}

void TSFSchuetzen::SchuetzenRangliste()
{
    // The old result goes first: a failed run leaves no result open, and two large ones never coexist.
    modell_->setzeRangliste(TRangliste());
    modell_->setzeRangliste(verbindung_.FuehreRanglisteAus());

    PasseKolonnenAn();
    TRangliste &ergebnis = modell_->rangliste();
    const TRangSeite seite = ErsteSeite(ergebnis, tabellen_laenge, act_pos);
    AnzahlRecords->setText(QString::number(ergebnis.zeilenAnzahl()));
    RangNr->horizontalHeaderItem(0)->setText(QStringLiteral("Rang"));
    DBGridSF->setVerticalScrollBarPolicy(ergebnis.zeilenAnzahl() > 1 ? Qt::ScrollBarAlwaysOn
                                                                      : Qt::ScrollBarAlwaysOff);
    ZeigeSeite(seite);
}

void TSFSchuetzen::TimerScrollTimer()
{
    melder_->FuehreAus([this] {
        const int sekunden = ScrollIntervall(ScrollZeit->text());
        ScrollZeit->setText(QString::number(sekunden));
        if (TimerScroll->interval() != sekunden * 1000)
            TimerScroll->setInterval(sekunden * 1000);

        LeereRangNr();
        if (auto seite = NaechsteSeite(modell_->rangliste(), tabellen_laenge, max_rang, act_pos))
            ZeigeSeite(*seite);
        else
            SchuetzenRangliste();

        sponsorBilder_.WechsleSponsorBild();
        ZeigeSponsorBild();
    });
}

void TSFSchuetzen::MaxRangChange()
{
    max_rang = GanzzahlWertOder(MaxRang->text(), tabellen_laenge);
}

void TSFSchuetzen::PasseKolonnenAn()
{
    for (int spalte = 0; spalte < int(kolonnenBreiten.size()); ++spalte)
        DBGridSF->setColumnWidth(spalte, layout_.pixel(kolonnenBreiten[spalte]));
}

void TSFSchuetzen::DBGridSFDrawColumnCell(int spalte)
{
    melder_->FuehreAus([&] {
        if (SprachTabelle && spalte < int(kolonnenBreiten.size()))
            modell_->setzeTitel(spalte, KolonnenTitel(spalte, *SprachTabelle));
    });
}

void TSFSchuetzen::WendeRollBalkenAn(bool roll_balken)
{
    const Qt::ScrollBarPolicy regel = roll_balken ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    rollFlaeche_->setHorizontalScrollBarPolicy(regel);
    rollFlaeche_->setVerticalScrollBarPolicy(regel);
}

void TSFSchuetzen::ZeichneLogo()
{
    QFile datei(QStringLiteral(":/logo.jpg"));
    if (!datei.open(QIODevice::ReadOnly))
        throw std::runtime_error("Das Logo fehlt im Programm");
    TJpegBild logo = TJpegBild::ausDaten(datei.readAll());
    // Unscaled from its top-left corner: the area shows as much of the banner as fits.
    QPixmap bild(Image1->size());
    bild.fill(hintergrund);
    QPainter maler(&bild);
    logo.zeichne(maler, QRect(QPoint(0, 0), logo.groesse() * layout_.faktor()));
    Image1->setPixmap(bild);
}

// Until the first picture is drawn the area shows nothing, and the yellow ground shows through.
void TSFSchuetzen::ZeigeSponsorBild()
{
    if (!sponsorBilder_.gezeichnet())
        return;
    Image2->setPixmap(QPixmap::fromImage(sponsorBilder_.flaeche()));
    Image2->raise();
}

void TSFSchuetzen::ZeigeSeite(const TRangSeite &seite)
{
    for (int zeile = 0; zeile < Lage::tabellenZeilen; ++zeile) {
        const bool belegt = zeile < int(seite.raenge.size());
        RangNr->item(zeile, 0)->setText(belegt ? QString::number(seite.raenge[zeile]) : QString());
    }
    modell_->cursorBewegt();
    // The grid follows the cursor: it scrolls just far enough for the cursor row to be its last one.
    DBGridSF->doItemsLayout();
    DBGridSF->verticalScrollBar()->setValue(std::max(0, seite.ersteZeile - 1));
}

void TSFSchuetzen::LeereRangNr()
{
    for (int zeile = 0; zeile < Lage::tabellenZeilen; ++zeile)
        RangNr->item(zeile, 0)->setText(QString());
}
