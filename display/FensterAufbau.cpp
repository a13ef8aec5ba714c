#include "display/ResultatEingabe.h"
// This file builds the window that ResultatEingabe.cpp runs: its header comes first here too.

#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleHints>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include "bilder/Zielscheibe.h"
#include "display/BildschirmFolger.h"
#include "display/BildschirmWahl.h"
#include "display/FehlerMelder.h"
#include "display/GitterStil.h"
#include "display/ResultatKolonnen.h"
#include "display/WebQr.h"
#include "display/ZeigerAusblender.h"
#include "results/RanglistenModell.h"

// The window's controls, where they stand on its screen, and how they follow a new size.

namespace {

constexpr int entwurfsIntervall = 30000;
const QColor hintergrund(Qt::yellow);

// Names a control as the accessibility tools and the tests find it; where it stands is the layout's.
template <class Widget>
Widget *Benenne(Widget *widget, const TLage &lage)
{
    widget->setObjectName(QString::fromLatin1(lage.name));
    return widget;
}

QLabel *Beschriftung(QWidget *eltern, const TLage &lage, const QString &text)
{
    auto *label = Benenne(new QLabel(text, eltern), lage);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLineEdit *Zahlenfeld(QWidget *eltern, const TLage &lage, const QString &text)
{
    auto *feld = Benenne(new QLineEdit(text, eltern), lage);
    feld->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    feld->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), feld));
    return feld;
}

// Both grids: fixed rows, a fixed title row, never sized to their contents (that would walk every row).
void RichteZeilenEin(QTableView *gitter)
{
    // The grids stand on the yellow ground but are not yellow themselves.
    QPalette farben = gitter->palette();
    farben.setColor(QPalette::Window, farben.color(QPalette::Base));
    gitter->setPalette(farben);
    gitter->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gitter->verticalHeader()->setMinimumSectionSize(1);
    gitter->horizontalHeader()->setHighlightSections(false);
    gitter->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gitter->setSelectionMode(QAbstractItemView::NoSelection);
    gitter->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    gitter->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

} // namespace

void TSFSchuetzen::BaueSteuerelemente()
{
    setObjectName(QString::fromLatin1(Lage::SFSchuetzen.name));
    setWindowTitle(QStringLiteral("Laufende Rangliste / Classement actuel"));
    setWindowIcon(ZielscheibenSymbol());
    move(0, 0);
    if (anzeige_.vollbild)
        setWindowFlag(Qt::FramelessWindowHint);

    // The fixed layout sits on a surface of its own, so that a smaller window can scroll over it. On
    // a full screen the surface stands in the middle, the yellow ground around it.
    rollFlaeche_ = new QScrollArea(this);
    rollFlaeche_->setObjectName(QStringLiteral("RollFlaeche"));
    rollFlaeche_->setFrameShape(QFrame::NoFrame);
    rollFlaeche_->setFocusPolicy(Qt::NoFocus);
    rollFlaeche_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rollFlaeche_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (anzeige_.vollbild)
        rollFlaeche_->setAlignment(Qt::AlignCenter);
    QPalette gelb = rollFlaeche_->palette();
    gelb.setColor(QPalette::Window, hintergrund);
    rollFlaeche_->setPalette(gelb);
    rollFlaeche_->setAutoFillBackground(true);
    setCentralWidget(rollFlaeche_);

    flaeche_ = new QWidget;
    flaeche_->setObjectName(QStringLiteral("Flaeche"));
    flaeche_->setPalette(gelb);
    flaeche_->setAutoFillBackground(true);
    rollFlaeche_->setWidget(flaeche_);

    DBGridSF = Benenne(new QTableView(flaeche_), Lage::DBGridSF);
    DBGridSF->setModel(modell_);
    delegat_ = new TKolonnenDelegat(DBGridSF);
    DBGridSF->setItemDelegate(delegat_);
    connect(delegat_, &TKolonnenDelegat::ZelleGezeichnet, this, &TSFSchuetzen::DBGridSFDrawColumnCell);
    RichteZeilenEin(DBGridSF);
    connect(modell_, &TRanglistenModell::KopfGewechselt, this, &TSFSchuetzen::ZeichneKopf);
    DBGridSF->verticalHeader()->setSectionsClickable(false);
    DBGridSF->horizontalHeader()->setSectionsClickable(false);
    // A title wider than its column is drawn from the left and cut at the right edge, as the cells
    // are, so that its start shows; centred, it would lose both ends.
    DBGridSF->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    DBGridSF->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBGridSF->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gitterStil_ = new TGitterStil(DBGridSF);
    for (QWidget *teil :
         std::initializer_list<QWidget *>{DBGridSF, DBGridSF->horizontalScrollBar(), DBGridSF->verticalScrollBar()})
        teil->setStyle(gitterStil_);
    DBGridSF->setVisible(false);

    RangNr = Benenne(new QTableWidget(Lage::tabellenZeilen, 1, flaeche_), Lage::RangNr);
    RichteZeilenEin(RangNr);
    RangNr->verticalHeader()->hide();
    RangNr->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    RangNr->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RangNr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RangNr->setHorizontalHeaderItem(0, new QTableWidgetItem);
    for (int zeile = 0; zeile < Lage::tabellenZeilen; ++zeile) {
        auto *zelle = new QTableWidgetItem;
        zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        RangNr->setItem(zeile, 0, zelle);
    }

    Image1 = Benenne(new QLabel(flaeche_), Lage::Image1);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image2 = Benenne(new QLabel(flaeche_), Lage::Image2);
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // A blinking caret would wake the display twice a second all day, once the operator has typed
    // into a box and left the focus there: the caret stands still instead.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    Beschriftung(flaeche_, Lage::Label2, QStringLiteral("Rollen bis"));
    MaxRang = Zahlenfeld(flaeche_, Lage::MaxRang, QStringLiteral("9999"));
    Beschriftung(flaeche_, Lage::Label1, QStringLiteral(". Rang"));
    Beschriftung(flaeche_, Lage::LabelScrollZyklus, QStringLiteral("Rollen nach"));
    ScrollZeit = Zahlenfeld(flaeche_, Lage::ScrollZeit, QStringLiteral("30"));
    Beschriftung(flaeche_, Lage::LabelSec, QStringLiteral("Sec."));
    AnzahlRecords = Zahlenfeld(flaeche_, Lage::AnzahlRecords, QString());
    AnzahlRecords->setReadOnly(true);
    Beschriftung(flaeche_, Lage::LabelTeilnehmer, QStringLiteral("Teilnehmer"));

    for (QWidget *w : flaeche_->findChildren<QWidget *>())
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

    zeigerAusblender_ = new TZeigerAusblender(this);
    zeigerAusblender_->setObjectName(QStringLiteral("ZeigerAusblender"));
    zeigerAusblender_->SetzeAktiv(anzeige_.vollbild);

    bildschirmFolger_ = new TBildschirmFolger(this);
    bildschirmFolger_->setObjectName(QStringLiteral("BildschirmFolger"));
    connect(bildschirmFolger_, &TBildschirmFolger::Geaendert, this, &TSFSchuetzen::PasseAnBildschirmAn);
    PasseAnBildschirmAn();
}

void TSFSchuetzen::PasseAnBildschirmAn()
{
    melder_->FuehreAus([this] {
        QScreen *bisher = bildschirmFolger_->Bildschirm();
        QScreen *ziel = WaehleBildschirm(anzeige_.bildschirm, bisher ? bisher : screen());
        if (!ziel)
            return; // no screen at all for now; the next one to come places the window
        const bool umgezogen = ziel != bisher;
        bildschirmFolger_->Beobachte(ziel);

        // A window with a frame fits with its frame, as far as the window system has told it.
        const QSize platz = anzeige_.vollbild ? ziel->geometry().size()
                                              : ziel->availableGeometry().size() - (frameGeometry().size() - size());
        const double faktor = anzeige_.skalierung ? *anzeige_.skalierung : EinpassFaktor(platz);
        if (!platziert_ || faktor != layout_.Faktor() || ziel->devicePixelRatio() != pixelVerhaeltnis_) {
            layout_ = TFensterLayout(faktor);
            pixelVerhaeltnis_ = ziel->devicePixelRatio();
            WendeLayoutAn();
        }

        if (anzeige_.vollbild) {
            setScreen(ziel);
            setGeometry(ziel->geometry());
            setWindowState(windowState() | Qt::WindowFullScreen);
        } else {
            resize(layout_.Groesse(Lage::SFSchuetzen));
            // Where no screen is chosen the window stays where it opened, until its screen goes.
            if (anzeige_.bildschirm || (platziert_ && umgezogen)) {
                setScreen(ziel);
                move(ziel->geometry().topLeft());
            }
        }
        platziert_ = true;
    });
}

// Every size in the window comes from the layout: applied to the controls as they are, so that
// their contents, the result and the paging survive a new factor.
void TSFSchuetzen::WendeLayoutAn()
{
    // On the way between two sizes the grid would clamp its scroll position to rows of the old
    // height in a viewport of the new; the page shown is taken up again at the end.
    const int ersteZeile = DBGridSF->verticalScrollBar()->value();
    setFont(layout_.Schrift(Lage::SFSchuetzen));
    flaeche_->setFixedSize(layout_.Groesse(Lage::SFSchuetzen));
    for (const TLage &lage : Lage::steuerelemente) {
        auto *widget = flaeche_->findChild<QWidget *>(QString::fromLatin1(lage.name), Qt::FindDirectChildrenOnly);
        widget->setGeometry(layout_.Rechteck(lage));
        widget->setFont(layout_.Schrift(lage));
    }

    const int zeilenHoehe = layout_.Pixel(Lage::zeilenHoehe);
    for (QTableView *gitter : std::initializer_list<QTableView *>{DBGridSF, RangNr}) {
        gitter->verticalHeader()->setDefaultSectionSize(zeilenHoehe);
        gitter->horizontalHeader()->setFixedHeight(zeilenHoehe);
        gitter->horizontalHeader()->setFont(gitter->font());
    }
    DBGridSF->verticalHeader()->setFixedWidth(layout_.Pixel(Lage::zeigerSpalte));
    delegat_->SetzeRand(layout_.Pixel(Lage::zellenRand));
    // Whatever the factor's rounding, the scroll bar takes what 22 rows and the title row leave.
    gitterStil_->SetzeRollbalkenBreite(DBGridSF->height() - 2 * DBGridSF->frameWidth()
                                       - (Lage::tabellenZeilen + 1) * zeilenHoehe);
    PasseKolonnenAn();
    DBGridSF->doItemsLayout();
    DBGridSF->verticalScrollBar()->setValue(ersteZeile);

    if (webQr_)
        webQr_->PasseLayoutAn(layout_);
    melder_->FuehreAus([this] { ZeichneLogo(); });
    melder_->FuehreAus([this] { sponsorBilder_.PasseFlaecheAn(Image2->size(), layout_.Faktor(), pixelVerhaeltnis_); });
    ZeigeSponsorBild();
}

void TSFSchuetzen::ZeichneKopf(Qt::Orientation richtung, int abschnitt)
{
    QHeaderView *kopf = richtung == Qt::Vertical ? DBGridSF->verticalHeader() : DBGridSF->horizontalHeader();
    const int lage = kopf->sectionViewportPosition(abschnitt), groesse = kopf->sectionSize(abschnitt);
    QWidget *flaeche = kopf->viewport();
    if (richtung == Qt::Vertical)
        flaeche->update(0, lage, flaeche->width(), groesse);
    else
        flaeche->update(lage, 0, groesse, flaeche->height());
}

void TSFSchuetzen::WendeRollBalkenAn(bool roll_balken)
{
    const Qt::ScrollBarPolicy regel = roll_balken ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    rollFlaeche_->setHorizontalScrollBarPolicy(regel);
    rollFlaeche_->setVerticalScrollBarPolicy(regel);
}

void TSFSchuetzen::ZeichneLogo()
{
    // The banner comes as designed and three times as large. Where it is not enlarged the designed
    // one serves, so that the designed layout shows it as it always has; above, the large one keeps
    // it sharp up to the factor of a 4K screen.
    const QSize gezeichnet(layout_.Pixel(Lage::logoBreite), layout_.Pixel(Lage::logoHoehe));
    const bool gross = gezeichnet.width() * pixelVerhaeltnis_ > Lage::logoBreite;
    QFile datei(gross ? QStringLiteral(":/logo@3x.jpg") : QStringLiteral(":/logo.jpg"));
    if (!datei.open(QIODevice::ReadOnly))
        throw std::runtime_error("Das Logo fehlt im Programm");
    TJpegBild logo = TJpegBild::AusDaten(datei.readAll());
    // From its top-left corner at the layout's factor: the area shows as much of the banner as fits.
    QPixmap bild(Image1->size() * pixelVerhaeltnis_);
    bild.setDevicePixelRatio(pixelVerhaeltnis_);
    bild.fill(hintergrund);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::SmoothPixmapTransform);
    logo.Zeichne(maler, QRect(QPoint(0, 0), gezeichnet));
    Image1->setPixmap(bild);
}
