/*
 * Serves the ranking to phones through a TWebServer and, where the settings ask for it, shows a QR
 * code of the page's address. A reload is copied, numbered and turned into a snapshot by a builder
 * thread, then queued back to Uebernimm, which keeps it unless a later reload has begun. A page
 * turn stores the ranks on show. Both paths end in Veroeffentliche, which joins the last snapshot
 * with the last page for the server. The builder changes no member itself. Without RANGLISTE_WEB
 * the constructor throws and the other methods do nothing.
 */
#include "display/WebAnsicht.h"

#include <stdexcept>

#include <QDateTime>
#include <QHostAddress>
#include <QLabel>
#include <QNetworkInterface>
#include <QPainter>
#include <QPixmap>

#include "display/Blaetterer.h"
#include "display/FensterLayout.h"
#include "settings/SprachTabelle.h"

#ifdef RANGLISTE_WEB
#include "display/QrBild.h"
#include "display/ResultatKolonnen.h"
#include "results/RanglistenModell.h"
#include "web/WebServer.h"

namespace {

// The free yellow area right of the participant count: the code, and a line beside it.
constexpr TLage webQr{"WebQr", 772, 654, 100, 100};
constexpr TLage webQrText{"WebQrText", 880, 684, 378, 44, 16, true};

QString Sprache(e_sprache sprache)
{
    switch (sprache) {
    case sprache_franzoesisch:
        return QStringLiteral("fr");
    case sprache_italienisch:
        return QStringLiteral("it");
    default:
        return QStringLiteral("de");
    }
}

// An empty language, as passed when there is no language table, falls through to German.
QString Hinweis(const QString &sprache)
{
    if (sprache == u"fr")
        return QStringLiteral("Classement sur le portable");
    if (sprache == u"it")
        return QStringLiteral("Classifica sul cellulare");
    return QStringLiteral("Rangliste auf dem Handy");
}

// The address phones reach the page at: the one set, or else the PC's first address on a network.
QString SeitenAdresse(const TWebEinstellungen &einstellungen)
{
    QHostAddress adresse(einstellungen.adresse);
    // A wildcard address lets the server listen everywhere but is nothing a phone can open, and a
    // text that does not parse gives a null address; both are replaced. Loopback stays as the
    // answer when no interface has a usable IPv4 address.
    if (adresse.isNull() || adresse == QHostAddress::AnyIPv4 || adresse == QHostAddress::AnyIPv6) {
        adresse = QHostAddress(QHostAddress::LocalHost);
        for (const QHostAddress &a : QNetworkInterface::allAddresses())
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback() && !a.isLinkLocal()) {
                adresse = a;
                break;
            }
    }
    // An IPv6 address needs brackets in a URL, or its colons would run into the one before the
    // port.
    const QString host = adresse.protocol() == QAbstractSocket::IPv6Protocol
        ? QStringLiteral("[%1]").arg(adresse.toString())
        : adresse.toString();
    return QStringLiteral("http://%1:%2/").arg(host).arg(einstellungen.port);
}

} // namespace

// The server starts in the initialiser list, before a label exists, so a throw there leaves
// nothing on the window.
TWebAnsicht::TWebAnsicht(const TWebEinstellungen &einstellungen, QWidget *flaeche, const TFensterLayout &layout,
                         std::function<void(const QString &)> melde)
    : melde_(std::move(melde))
    , server_(std::make_shared<TWebServer>(einstellungen))
    , adresse_(SeitenAdresse(einstellungen))
{
    // An empty ranking of version 0 keeps rangliste_ from being null, so a page turn or
    // VeroeffentlichteVersion may come before the first reload's snapshot.
    rangliste_ = BaueRanglistenDaten({}, 0);
    if (einstellungen.qr) {
        // The labels belong to flaeche as their parent; qr_ stays null without the QR option,
        // which PasseLayoutAn tests.
        qr_ = new QLabel(flaeche);
        qr_->setObjectName(QString::fromLatin1(webQr.name));
        qrText_ = new QLabel(flaeche);
        qrText_->setObjectName(QString::fromLatin1(webQrText.name));
        qrText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        qrText_->setText(Hinweis(SprachTabelle ? Sprache(SprachTabelle->akt_sprache) : QString()) + u'\n' + adresse_);
        for (QLabel *label : {qr_, qrText_}) {
            label->setFocusPolicy(Qt::NoFocus);
            label->show();
        }
        PasseLayoutAn(layout);
    }
}

// Members go in reverse order: bauer_ is joined first, then empfaenger_ takes its queued calls
// with it, so none of them runs on a destroyed object.
TWebAnsicht::~TWebAnsicht() = default;

void TWebAnsicht::NeueRangliste(const TRanglistenModell &modell)
{
    TWebRangliste eingabe;
    eingabe.rangliste = modell.Rangliste();
    for (int spalte = 0; spalte < eingabe.rangliste.SpaltenAnzahl(); ++spalte) {
        const QString titel = SprachTabelle && spalte < int(kolonnenBreiten.size())
            ? KolonnenTitel(spalte, *SprachTabelle)
            : QString();
        // A column beyond the known widths, or one without a title in the language table, shows
        // the database's name.
        eingabe.titel.append(titel.isEmpty() ? eingabe.rangliste.SpaltenName(spalte) : titel);
    }
    eingabe.rangTitel = QStringLiteral("Rang");
    eingabe.sprache = Sprache(SprachTabelle ? SprachTabelle->akt_sprache : sprache_deutsch);
    // Taken before the build, so the time shown is the reload's and not the moment the snapshot
    // was finished.
    eingabe.zeit = QDateTime::currentDateTime();
    // One builder at a time: a reload that follows before the last one's snapshot is done waits for it.
    bauer_ = std::jthread([this, eingabe = std::move(eingabe), version = ++version_] {
        // Stays null when the build throws; the queued call tells success from failure by that.
        std::shared_ptr<const TWebRanglistenDaten> daten;
        QString fehler;
        try {
            daten = BaueRanglistenDaten(eingabe, version);
        } catch (const std::exception &ausnahme) {
            fehler = QString::fromUtf8(ausnahme.what());
        }
        // Queued to the thread empfaenger_ lives in, so rangliste_ and melde_ are used there and
        // need no lock.
        QMetaObject::invokeMethod(
            &empfaenger_,
            [this, daten = std::move(daten), fehler] {
                if (daten)
                    Uebernimm(daten);
                else
                    melde_(QStringLiteral("Die Webansicht kann die Rangliste nicht aufbereiten: %1").arg(fehler));
            },
            Qt::QueuedConnection);
    });
}

void TWebAnsicht::Uebernimm(std::shared_ptr<const TWebRanglistenDaten> rangliste)
{
    // If reload 3 starts while snapshot 2 is still queued, version_ is 3 and snapshot 2 is
    // dropped. Should 3 then fail to build, the ranking from before 2 stays served.
    if (rangliste->version != version_)
        return; // a later reload's snapshot is on its way
    rangliste_ = std::move(rangliste);
    Veroeffentliche();
}

void TWebAnsicht::NeueSeite(const TRangSeite &seite)
{
    // Kept so that a snapshot arriving later is published with the page on show. Until it arrives,
    // new pages go out with the previous ranking.
    seite_ = seite.raenge;
    Veroeffentliche();
}

void TWebAnsicht::Veroeffentliche()
{
    // The number rises with every publication, so a new ranking under an unchanged page gets a new
    // one too.
    server_->Veroeffentliche(BaueStand(rangliste_, seite_, ++seitenNr_));
}

qint64 TWebAnsicht::VeroeffentlichteVersion() const
{
    return rangliste_->version;
}

void TWebAnsicht::PasseLayoutAn(const TFensterLayout &layout)
{
    if (!qr_)
        return;
    qr_->setGeometry(layout.Rechteck(webQr));
    qrText_->setGeometry(layout.Rechteck(webQrText));
    qrText_->setFont(layout.Schrift(webQrText));
    // Whole pixels a module, as large as fits, so that every module stays sharp for the camera.
    const QImage code = QrBild(adresse_);
    const qreal pixelVerhaeltnis = qr_->devicePixelRatioF();
    // Device pixels: a label 100 wide at a ratio of 1.5 gives 150. A code image 29 wide then gets
    // 150 / 29 = 5 pixels a module, 145 in all, and the rest stays yellow at the right and bottom.
    const QSize groesse = qr_->size() * pixelVerhaeltnis;
    QPixmap bild(groesse);
    bild.setDevicePixelRatio(pixelVerhaeltnis);
    bild.fill(Qt::yellow);
    if (!code.isNull()) {
        const int modul = std::max(1, std::min(groesse.width(), groesse.height()) / code.width());
        QPainter maler(&bild);
        maler.drawImage(QRectF(0, 0, modul * code.width() / pixelVerhaeltnis, modul * code.height() / pixelVerhaeltnis),
                        code);
    }
    qr_->setPixmap(bild);
}

#else

// Built without libmicrohttpd: the section is reported once, and the display runs without it.
TWebAnsicht::TWebAnsicht(const TWebEinstellungen &, QWidget *, const TFensterLayout &,
                         std::function<void(const QString &)>)
{
    throw std::runtime_error("Dieses Programm wurde ohne Webansicht gebaut; der Abschnitt [Web] in Rangliste.ini "
                             "bleibt ohne Wirkung");
}
TWebAnsicht::~TWebAnsicht() = default;
// The constructor above always throws, so no object exists to call these; they satisfy the linker.
void TWebAnsicht::NeueRangliste(const TRanglistenModell &) {}
void TWebAnsicht::NeueSeite(const TRangSeite &) {}
qint64 TWebAnsicht::VeroeffentlichteVersion() const
{
    return 0;
}
void TWebAnsicht::PasseLayoutAn(const TFensterLayout &) {}

#endif
