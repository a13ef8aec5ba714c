/*
 * Paints the demo's sponsor pictures from a table of texts, sizes and colours. Each picture gets a
 * vertical gradient, then an emblem, then two lines of text shrunk to the width left for them. All
 * measures derive from the picture's size, so a new table entry needs no layout of its own.
 * Measuring and drawing text needs a running QGuiApplication.
 */
#include "tools/DemoSponsoren.h"

#include <algorithm>
#include <array>

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

enum class e_zeichen { kreis, raute, streifen, sonne };

// Sizes are in pixels and colours are 0xAARRGGBB. The background runs from oben to unten; schrift
// colours the text and the emblem's lines.
struct TSponsor
{
    const char *name;
    const char *zusatz;
    int breite;
    int hoehe;
    QRgb oben;
    QRgb unten;
    QRgb schrift;
    e_zeichen zeichen;
};

// The shapes differ so that both layouts occur: three entries are at least three times as wide as
// high, three are not.
constexpr std::array<TSponsor, 6> sponsoren{{
    {"Bäckerei Brändli", "Zopf & Gipfeli seit 1952", 339, 78, 0xfff3d9a4, 0xffc9852f, 0xff4a2a08, e_zeichen::sonne},
    {"Garage du Lac SA", "Réparations · Occasions · Pneus", 800, 200, 0xff1f5fa8, 0xff0b2a52, 0xffffffff,
     e_zeichen::kreis},
    {"Ferramenta Pedrazzini", "Utensili e giardinaggio, Bellinzona", 600, 300, 0xffe4f2dc, 0xff6fa85a, 0xff173d12,
     e_zeichen::raute},
    {"Metzgerei Zürcher", "Fleisch vom Hof", 400, 400, 0xffffffff, 0xffd9dedf, 0xffb01c22, e_zeichen::streifen},
    {"Imprimerie Favre & Fils", "Affiches · Cibles · Diplômes", 1200, 150, 0xff3b3b3b, 0xff151515, 0xffe8c25a,
     e_zeichen::kreis},
    {"Restaurant Schützenstube", "Jeden Sonntag Schützenzmorge", 250, 120, 0xff2f6b3a, 0xff173d1f, 0xfff4f1e4,
     e_zeichen::sonne},
}};

// The largest pixel size, from the start value down, at which the text fits the width.
QFont PassendeSchrift(const QString &text, int startGroesse, int breite, bool fett)
{
    QFont schrift(QStringLiteral("Liberation Sans"));
    schrift.setBold(fett);
    // Stops at 7 pixels even if the text is still too wide. A start value of 6 or less would leave
    // the pixel size unset.
    for (int groesse = startGroesse; groesse > 6; --groesse) {
        schrift.setPixelSize(groesse);
        if (QFontMetrics(schrift).horizontalAdvance(text) <= breite)
            break;
    }
    return schrift;
}

void ZeichneZeichen(QPainter &maler, const TSponsor &sponsor, const QRectF &feld)
{
    const QColor farbe = QColor::fromRgba(sponsor.schrift);
    // The line width follows the field, so emblems look alike at every size.
    maler.setPen(QPen(farbe, feld.width() / 18));
    maler.setBrush(Qt::NoBrush);
    const QPointF mitte = feld.center();
    const qreal r = feld.width() / 2;
    switch (sponsor.zeichen) {
    case e_zeichen::kreis:
        maler.drawEllipse(mitte, r * 0.9, r * 0.9);
        maler.drawEllipse(mitte, r * 0.55, r * 0.55);
        // The brush is set only now: the two outer rings stay open and the centre is filled.
        maler.setBrush(farbe);
        maler.drawEllipse(mitte, r * 0.2, r * 0.2);
        break;
    case e_zeichen::raute: {
        QPainterPath raute;
        raute.moveTo(mitte.x(), feld.top());
        raute.lineTo(feld.right(), mitte.y());
        raute.lineTo(mitte.x(), feld.bottom());
        raute.lineTo(feld.left(), mitte.y());
        raute.closeSubpath();
        maler.setBrush(QColor::fromRgba(sponsor.oben));
        maler.drawPath(raute);
        break;
    }
    case e_zeichen::streifen:
        maler.setBrush(farbe);
        // Each bar fills the upper half of its third of the field, which leaves equal gaps.
        for (int i = 0; i < 3; ++i)
            maler.drawRect(QRectF(feld.left(), feld.top() + i * feld.height() / 3, feld.width(), feld.height() / 6));
        break;
    case e_zeichen::sonne:
        for (int i = 0; i < 12; ++i) {
            // Saved and restored for each ray, as otherwise the shifts and turns would add up.
            maler.save();
            maler.translate(mitte);
            maler.rotate(i * 30.0);
            maler.drawLine(QPointF(0, r * 0.55), QPointF(0, r * 0.95));
            maler.restore();
        }
        maler.setBrush(farbe);
        maler.drawEllipse(mitte, r * 0.4, r * 0.4);
        break;
    }
}

QImage ZeichneSponsor(const TSponsor &sponsor)
{
    QImage bild(sponsor.breite, sponsor.hoehe, QImage::Format_RGB32);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);

    QLinearGradient verlauf(0, 0, 0, sponsor.hoehe);
    verlauf.setColorAt(0, QColor::fromRgba(sponsor.oben));
    verlauf.setColorAt(1, QColor::fromRgba(sponsor.unten));
    // Covers every pixel, which a new QImage leaves uninitialised.
    maler.fillRect(bild.rect(), verlauf);

    const QString name = QString::fromUtf8(sponsor.name);
    const QString zusatz = QString::fromUtf8(sponsor.zusatz);
    const int rand = std::max(4, sponsor.hoehe / 12);
    // Wide pictures set the emblem beside the text, tall ones above it.
    const bool quer = sponsor.breite >= 3 * sponsor.hoehe;
    QRectF zeichenFeld;
    QRect textFeld;
    if (quer) {
        // At 339 x 78 the margin is 6 and the emblem 66 square. The text starts at 78 and is 255
        // wide, after three margins and the emblem are taken off.
        const int seite = sponsor.hoehe - 2 * rand;
        zeichenFeld = QRectF(rand, rand, seite, seite);
        textFeld = QRect(2 * rand + seite, rand, sponsor.breite - 3 * rand - seite, seite);
    } else {
        // At 600 x 300 the margin is 25 and the emblem 120 square, centred at the top. The text
        // below starts at 170 and has 550 x 105.
        const int seite = sponsor.hoehe * 2 / 5;
        zeichenFeld = QRectF((sponsor.breite - seite) / 2.0, rand, seite, seite);
        textFeld = QRect(rand, 2 * rand + seite, sponsor.breite - 2 * rand, sponsor.hoehe - 3 * rand - seite);
    }
    ZeichneZeichen(maler, sponsor, zeichenFeld);

    maler.setPen(QColor::fromRgba(sponsor.schrift));
    // For a text field 105 high the sizes start at 57 and 26. Together they stay well below the
    // field's height, since a line is taller than its pixel size.
    const QFont gross = PassendeSchrift(name, textFeld.height() * 11 / 20, textFeld.width(), true);
    const QFont klein = PassendeSchrift(zusatz, textFeld.height() / 4, textFeld.width(), false);
    const int hoeheGross = QFontMetrics(gross).height();
    const int hoeheKlein = QFontMetrics(klein).height();
    // Centres both lines as one block, using their heights after shrinking.
    const int oben = textFeld.top() + (textFeld.height() - hoeheGross - hoeheKlein) / 2;
    const Qt::Alignment ausrichtung = (quer ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
    maler.setFont(gross);
    maler.drawText(QRect(textFeld.left(), oben, textFeld.width(), hoeheGross), ausrichtung, name);
    maler.setFont(klein);
    maler.drawText(QRect(textFeld.left(), oben + hoeheGross, textFeld.width(), hoeheKlein), ausrichtung, zusatz);
    return bild;
}

} // namespace

std::vector<QImage> ZeichneSponsorbilder()
{
    std::vector<QImage> bilder;
    // Pictures come in table order, from which the caller numbers its files.
    for (const TSponsor &sponsor : sponsoren)
        bilder.push_back(ZeichneSponsor(sponsor));
    return bilder;
}
