#include "web/WebStand.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "results/RanglistenAbfrage.h"

namespace {

// Tells this run's answers from those of an earlier run of the display, whose versions counted
// from 1 as well: a proxy's cached answer of yesterday never matches today's.
const QByteArray &LaufKennung()
{
    static const QByteArray kennung = QByteArray::number(QDateTime::currentMSecsSinceEpoch(), 36);
    return kennung;
}

QString Stand(const QDateTime &zeit)
{
    return zeit.isValid() ? zeit.toString(QStringLiteral("HH:mm:ss")) : QString();
}

QJsonObject Seite(const std::vector<int> &raenge)
{
    QJsonArray liste;
    for (int rang : raenge)
        liste.append(rang);
    QJsonObject seite{{QStringLiteral("raenge"), liste}};
    if (!raenge.empty()) {
        seite.insert(QStringLiteral("von"), raenge.front());
        seite.insert(QStringLiteral("bis"), raenge.back());
    }
    return seite;
}

// The name a page picks a column by: the query's name of it, in capitals as the database reports
// the names it was given unquoted; the ranking's own name for a column beyond the query's.
QString SpaltenKennung(const TRangliste &rangliste, int spalte)
{
    return spalte < kolonnen_anzahl ? QString(KolonnenName(e_kolonne(spalte))).toUpper()
                                    : rangliste.SpaltenName(spalte);
}

TWebTeil Teil(QByteArray roh)
{
    TWebTeil teil{std::move(roh), {}};
    teil.gzip = Gzip(teil.roh);
    return teil;
}

} // namespace

std::shared_ptr<const TWebRanglistenDaten> BaueRanglistenDaten(const TWebRangliste &eingabe, qint64 version,
                                                               const std::stop_token &halt)
{
    auto daten = std::make_shared<TWebRanglistenDaten>();
    daten->version = version;
    daten->kennung = LaufKennung() + '-' + QByteArray::number(version);

    QJsonArray zeilen;
    QJsonArray rechts;
    QJsonArray spalten;
    {
        const TRangliste &rangliste = eingabe.rangliste;
        for (int spalte = 0; spalte < rangliste.SpaltenAnzahl(); ++spalte) {
            rechts.append(rangliste.Rechtsbuendig(spalte));
            spalten.append(SpaltenKennung(rangliste, spalte));
        }
        // A row's rank is its number, as the rank column counts it.
        for (int zeile = 0; zeile < rangliste.ZeilenAnzahl(); ++zeile) {
            if (zeile % 1024 == 0 && halt.stop_requested())
                return {};
            QJsonArray werte;
            for (int spalte = 0; spalte < rangliste.SpaltenAnzahl(); ++spalte)
                werte.append(GezeigterWert(rangliste, zeile, spalte).toString());
            zeilen.append(QJsonObject{{QStringLiteral("rang"), zeile + 1}, {QStringLiteral("werte"), werte}});
        }
    }
    const QJsonObject objekt{
        {QStringLiteral("version"), version},
        {QStringLiteral("zeit"), eingabe.zeit.isValid() ? eingabe.zeit.toString(Qt::ISODate) : QString()},
        {QStringLiteral("stand"), Stand(eingabe.zeit)},
        {QStringLiteral("sprache"), eingabe.sprache},
        {QStringLiteral("anzahl"), zeilen.size()},
        {QStringLiteral("rangTitel"), eingabe.rangTitel},
        {QStringLiteral("spalten"), spalten},
        {QStringLiteral("titel"), QJsonArray::fromStringList(eingabe.titel)},
        {QStringLiteral("rechtsbuendig"), rechts},
        {QStringLiteral("zeilen"), zeilen},
    };
    daten->anfang = QJsonDocument(objekt).toJson(QJsonDocument::Compact);
    daten->anfang.chop(1); // the closing brace: "seite" follows, with each page
    daten->anfangGzip = GzipAnfang(daten->anfang);
    return daten;
}

std::shared_ptr<const TWebStand> BaueStand(std::shared_ptr<const TWebRanglistenDaten> rangliste,
                                           const std::vector<int> &raenge, qint64 seitenNr,
                                           std::optional<int> rollenBis)
{
    auto stand = std::make_shared<TWebStand>();
    const QJsonObject seite = Seite(raenge);
    QByteArray ende = QJsonDocument(QJsonObject{{QStringLiteral("seite"), seite}}).toJson(QJsonDocument::Compact);
    // {"seite":{...}} becomes ,"seite":{...}} after the ranking's members.
    ende[0] = ',';
    stand->ranglisteEnde = TWebTeil{ende, GzipEnde(rangliste->anfangGzip, ende)};
    stand->etag = '"' + rangliste->kennung + '.' + QByteArray::number(seitenNr) + '"';
    stand->seite = Teil(QJsonDocument(QJsonObject{{QStringLiteral("version"), rangliste->version},
                                                  {QStringLiteral("rollenBis"),
                                                   rollenBis ? QJsonValue(*rollenBis) : QJsonValue(QJsonValue::Null)},
                                                  {QStringLiteral("seite"), seite}})
                            .toJson(QJsonDocument::Compact));
    stand->rangliste = std::move(rangliste);
    return stand;
}
