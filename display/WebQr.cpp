/*
 * Shows the QR code of the web page's address and a line of text beside it, without starting or
 * needing a server itself. The constructor works out the address once, creates both labels on the
 * given surface and calls PasseLayoutAn. That method places them and draws the code afresh for the
 * label's new size, so it has to run again after each change of layout.
 */
#include "display/WebQr.h"

#include <QHostAddress>
#include <QLabel>
#include <QNetworkInterface>
#include <QPainter>
#include <QPixmap>

#include "display/FensterLayout.h"
#include "display/QrBild.h"

namespace {

// The free yellow area right of the participant count: the code, and a line beside it.
constexpr TLage webQr{"WebQr", 772, 654, 100, 100};
constexpr TLage webQrText{"WebQrText", 880, 684, 378, 44, 16, true};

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
    // An address set explicitly is used as it stands, loopback included; the search is for a
    // missing, unreadable or wildcard one. The first IPv4 address that is neither loopback nor
    // link-local wins.
    if (adresse.isNull() || adresse == QHostAddress::AnyIPv4 || adresse == QHostAddress::AnyIPv6) {
        adresse = QHostAddress(QHostAddress::LocalHost);
        for (const QHostAddress &a : QNetworkInterface::allAddresses())
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback() && !a.isLinkLocal()) {
                adresse = a;
                break;
            }
    }
    const QString host = adresse.protocol() == QAbstractSocket::IPv6Protocol
        ? QStringLiteral("[%1]").arg(adresse.toString())
        : adresse.toString();
    return QStringLiteral("http://%1:%2/").arg(host).arg(einstellungen.port);
}

} // namespace

// The labels are children of flaeche, which deletes them; this class only keeps pointers.
TWebQr::TWebQr(const TWebEinstellungen &einstellungen, const QString &sprache, QWidget *flaeche,
               const TFensterLayout &layout)
    : adresse_(SeitenAdresse(einstellungen))
    , code_(new QLabel(flaeche))
    , text_(new QLabel(flaeche))
{
    code_->setObjectName(QString::fromLatin1(webQr.name));
    text_->setObjectName(QString::fromLatin1(webQrText.name));
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setText(Hinweis(sprache) + u'\n' + adresse_);
    for (QLabel *label : {code_, text_}) {
        label->setFocusPolicy(Qt::NoFocus);
        // A child added to a window already on screen stays hidden until it is shown.
        label->show();
    }
    PasseLayoutAn(layout);
}

void TWebQr::PasseLayoutAn(const TFensterLayout &layout)
{
    code_->setGeometry(layout.Rechteck(webQr));
    text_->setGeometry(layout.Rechteck(webQrText));
    text_->setFont(layout.Schrift(webQrText));
    // Whole pixels a module, as large as fits, so that every module stays sharp for the camera.
    const QImage code = QrBild(adresse_);
    const qreal pixelVerhaeltnis = code_->devicePixelRatioF();
    const QSize groesse = code_->size() * pixelVerhaeltnis;
    QPixmap bild(groesse);
    bild.setDevicePixelRatio(pixelVerhaeltnis);
    bild.fill(Qt::yellow);
    if (!code.isNull()) {
        // Whole-number division: 200 device pixels for a code 33 wide give 6 a module, 198 in all.
        // The lower bound of 1 keeps a code larger than the label from shrinking to nothing; it is
        // cut at the edge instead.
        const int modul = std::max(1, std::min(groesse.width(), groesse.height()) / code.width());
        QPainter maler(&bild);
        // The painter works in logical units, so the device size is divided by the ratio again.
        maler.drawImage(QRectF(0, 0, modul * code.width() / pixelVerhaeltnis, modul * code.height() / pixelVerhaeltnis),
                        code);
    }
    code_->setPixmap(bild);
}
