#include "web/WebStand.h"

#include <QRandomGenerator>

#include "results/RanglistenAbfrage.h"
#include "web/Gzip.h"
#include "web/JsonText.h"

namespace {

// The name a page picks a column by: the query's name of it, in capitals as the database reports
// the names it was given unquoted; the ranking's own name for a column beyond the query's.
QString SpaltenKennung(const TRangliste &rangliste, int spalte)
{
    return spalte < kolonnen_anzahl ? QString(KolonnenName(e_kolonne(spalte))).toUpper()
                                    : rangliste.SpaltenName(spalte);
}

void SchreibeZahl(QByteArray &ziel, qint64 zahl)
{
    SchreibeJson(ziel, QByteArray::number(zahl));
}

void SchreibeTexte(QByteArray &ziel, const QStringList &texte)
{
    SchreibeJson(ziel, "[");
    for (qsizetype i = 0; i < texte.size(); ++i) {
        if (i > 0)
            SchreibeJson(ziel, ",");
        SchreibeJsonText(ziel, texte[i]);
    }
    SchreibeJson(ziel, "]");
}

// The members a delta and the whole share after their own: the run, the version.
void SchreibeKennung(QByteArray &ziel, qint64 version)
{
    SchreibeJson(ziel, "\"lauf\":\"");
    SchreibeJson(ziel, LaufKennung());
    SchreibeJson(ziel, "\",\"version\":");
    SchreibeZahl(ziel, version);
}

TWebTeil Teil(QByteArray roh, const std::stop_token &halt = {})
{
    TWebTeil teil{std::move(roh), {}};
    teil.gzip = Gzip(teil.roh, halt);
    return teil;
}

QByteArrayView Zeile(const QByteArray &json, const std::vector<quint32> &zeilen, std::size_t zeile)
{
    // Rows follow one another with a comma between them.
    return QByteArrayView(json).sliced(zeilen[zeile], zeilen[zeile + 1] - 1 - zeilen[zeile]);
}

std::vector<QByteArrayView> Zeilen(const QByteArray &json, const std::vector<quint32> &zeilen)
{
    std::vector<QByteArrayView> ansichten;
    ansichten.reserve(zeilen.empty() ? 0 : zeilen.size() - 1);
    for (std::size_t zeile = 0; zeile + 1 < zeilen.size(); ++zeile)
        ansichten.push_back(Zeile(json, zeilen, zeile));
    return ansichten;
}

// What changed since an earlier version, as the page applies it to its rows of that version.
QByteArray Delta(qint64 version, qint64 von, const TZeilenAenderungen &aenderungen, const QByteArray &json,
                 const std::vector<quint32> &zeilen)
{
    QByteArray delta;
    SchreibeJson(delta, "{");
    SchreibeKennung(delta, version);
    SchreibeJson(delta, ",\"von\":");
    SchreibeZahl(delta, von);
    SchreibeJson(delta, ",\"anzahl\":");
    SchreibeZahl(delta, qint64(zeilen.size()) - 1);
    SchreibeJson(delta, ",\"aenderungen\":[");
    std::size_t zeile = 0; // the next row of this version
    for (std::size_t i = 0; i < aenderungen.size(); ++i) {
        const TZeilenSchritt &schritt = aenderungen[i];
        if (i > 0)
            SchreibeJson(delta, ",");
        switch (schritt.art) {
        case TZeilenSchritt::behalte:
            SchreibeJson(delta, "{\"behalte\":");
            SchreibeZahl(delta, schritt.anzahl);
            SchreibeJson(delta, "}");
            zeile += std::size_t(schritt.anzahl);
            break;
        case TZeilenSchritt::entferne:
            SchreibeJson(delta, "{\"entferne\":");
            SchreibeZahl(delta, schritt.anzahl);
            SchreibeJson(delta, "}");
            break;
        case TZeilenSchritt::neu:
            SchreibeJson(delta, "{\"neu\":[");
            for (int n = 0; n < schritt.anzahl; ++n, ++zeile) {
                if (n > 0)
                    SchreibeJson(delta, ",");
                SchreibeJson(delta, Zeile(json, zeilen, zeile));
            }
            SchreibeJson(delta, "]}");
            break;
        }
    }
    SchreibeJson(delta, "]}");
    delta.squeeze();
    return delta;
}

QByteArray Zweistellig(int zahl)
{
    return QByteArray::number(zahl).rightJustified(2, '0');
}

} // namespace

const TWebTeil *TWebInhalt::Seit(qint64 frueher) const
{
    for (const auto &[von, teil] : seit)
        if (von == frueher)
            return &teil;
    return nullptr;
}

const QByteArray &LaufKennung()
{
    static const QByteArray kennung =
        QByteArray::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0');
    return kennung;
}

std::shared_ptr<const TWebInhalt> TWebVerlauf::Baue(const TWebRangliste &eingabe, const std::stop_token &halt)
{
    const TRangliste &rangliste = eingabe.rangliste;
    const int spaltenAnzahl = rangliste.SpaltenAnzahl();
    const int zeilenAnzahl = rangliste.ZeilenAnzahl();

    QByteArray json;
    // About the size of the last one: the JSON is written into it once, without copies as it grows.
    json.reserve(std::max<qsizetype>(json_.size() + json_.size() / 8, 4096 + qsizetype(zeilenAnzahl) * 96));
    SchreibeJson(json, "{\"sprache\":");
    SchreibeJsonText(json, eingabe.sprache);
    SchreibeJson(json, ",\"rangTitel\":");
    SchreibeJsonText(json, eingabe.rangTitel);
    QStringList spalten;
    for (int spalte = 0; spalte < spaltenAnzahl; ++spalte)
        spalten.append(SpaltenKennung(rangliste, spalte));
    SchreibeJson(json, ",\"spalten\":");
    SchreibeTexte(json, spalten);
    SchreibeJson(json, ",\"titel\":");
    SchreibeTexte(json, eingabe.titel);
    SchreibeJson(json, ",\"rechtsbuendig\":[");
    for (int spalte = 0; spalte < spaltenAnzahl; ++spalte)
        SchreibeJson(json,
                     spalte > 0 ? (rangliste.Rechtsbuendig(spalte) ? ",true" : ",false")
                                : (rangliste.Rechtsbuendig(spalte) ? "true" : "false"));
    SchreibeJson(json, "],\"zeilen\":[");
    const qsizetype zeilenAnfang = json.size();
    // Row i has rank i + 1, as the rank column counts it.
    std::vector<quint32> zeilen;
    zeilen.reserve(std::size_t(zeilenAnzahl) + 1);
    for (int zeile = 0; zeile < zeilenAnzahl; ++zeile) {
        if (zeile % 1024 == 0 && halt.stop_requested())
            return nullptr;
        zeilen.push_back(quint32(json.size()));
        SchreibeJson(json, "[");
        for (int spalte = 0; spalte < spaltenAnzahl; ++spalte) {
            if (spalte > 0)
                SchreibeJson(json, ",");
            SchreibeJsonText(json, GezeigterWert(rangliste, zeile, spalte));
        }
        SchreibeJson(json, "],");
    }
    if (zeilenAnzahl > 0)
        json.chop(1);
    zeilen.push_back(quint32(json.size() + 1));
    const qsizetype zeilenEnde = json.size();

    // The same content as the last version (whatever came after it, and when) is that version.
    if (!json_.isEmpty()) {
        const qsizetype altesEnde = qsizetype(zeilen_.back()) - 1;
        if (QByteArrayView(json).first(zeilenEnde) == QByteArrayView(json_).first(altesEnde))
            return nullptr;
    }

    const qint64 version = version_ + 1;
    SchreibeJson(json, "],\"anzahl\":");
    SchreibeZahl(json, zeilenAnzahl);
    SchreibeJson(json, ",");
    SchreibeKennung(json, version);
    SchreibeJson(json, "}");

    auto inhalt = std::make_shared<TWebInhalt>();
    inhalt->version = version;
    inhalt->etag = '"' + LaufKennung() + '.' + QByteArray::number(version) + '"';
    json.squeeze(); // what is served is all that is kept
    inhalt->ganz = Teil(json, halt);
    if (halt.stop_requested())
        return nullptr;

    // Where the rows come from in the earlier versions: what changed since the last one applied to
    // each, while the columns, their titles and the language stay. The page then gets only what
    // changed; a version whose changes would be larger than the whole it gets whole.
    std::deque<std::pair<qint64, THerkunft>> frueher;
    if (!json_.isEmpty() && QByteArrayView(json).first(zeilenAnfang) == QByteArrayView(json_).first(zeilenAnfang_)) {
        const TZeilenAenderungen aenderungen = VergleicheZeilen(Zeilen(json_, zeilen_), Zeilen(json, zeilen));
        frueher.emplace_back(version_, WendeAn(Unveraendert(int(zeilen_.size()) - 1), aenderungen));
        for (const auto &[von, herkunft] : frueher_) {
            if (frueher.size() == frueherAnzahl)
                break;
            frueher.emplace_back(von, WendeAn(herkunft, aenderungen));
        }
    }
    inhalt->seit.emplace_back(version,
                              Teil(Delta(version, version, {{TZeilenSchritt::behalte, zeilenAnzahl}}, json, zeilen)));
    // All the deltas together stay within half the whole: the web view holds little beyond it.
    qsizetype deltas = 0;
    for (const auto &[von, herkunft] : frueher) {
        QByteArray delta = Delta(version, von, AenderungenAus(herkunft), json, zeilen);
        deltas += delta.size();
        if (delta.size() >= json.size() || 2 * deltas > json.size())
            break;
        inhalt->seit.emplace_back(von, Teil(std::move(delta)));
    }

    version_ = version;
    json_ = inhalt->ganz.roh;
    zeilenAnfang_ = zeilenAnfang;
    zeilen_ = std::move(zeilen);
    frueher_ = std::move(frueher);
    return inhalt;
}

std::shared_ptr<const TWebInhalt> TWebVerlauf::Leer()
{
    TWebVerlauf vor;
    vor.version_ = -1;
    return vor.Baue({});
}

QByteArray IsoZeit(const QDateTime &zeit)
{
    const int versatz = zeit.offsetFromUtc() / 60;
    const int betrag = std::abs(versatz);
    return zeit.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + (versatz < 0 ? '-' : '+')
        + Zweistellig(betrag / 60) + ':' + Zweistellig(betrag % 60);
}

std::shared_ptr<const TWebStand> BaueStand(std::shared_ptr<const TWebInhalt> inhalt, const TWebSeite &seite)
{
    const auto zeit = [](const std::optional<QDateTime> &zeit) {
        return zeit && zeit->isValid() ? '"' + IsoZeit(*zeit) + '"' : QByteArray("null");
    };
    QByteArray json;
    SchreibeJson(json, "{");
    SchreibeKennung(json, inhalt->version);
    SchreibeJson(json, ",\"zeit\":" + zeit(seite.zeit) + ",\"fehlerSeit\":" + zeit(seite.fehlerSeit));
    SchreibeJson(json, ",\"rollenBis\":" + (seite.rollenBis ? QByteArray::number(*seite.rollenBis) : "null"));
    SchreibeJson(json, ",\"seite\":{\"raenge\":[");
    for (std::size_t i = 0; i < seite.raenge.size(); ++i)
        SchreibeJson(json, (i > 0 ? "," : "") + QByteArray::number(seite.raenge[i]));
    SchreibeJson(json, "]");
    if (!seite.raenge.empty())
        SchreibeJson(json,
                     ",\"von\":" + QByteArray::number(seite.raenge.front())
                         + ",\"bis\":" + QByteArray::number(seite.raenge.back()));
    SchreibeJson(json, "}}");
    json.squeeze();
    auto stand = std::make_shared<TWebStand>();
    stand->inhalt = std::move(inhalt);
    stand->seite = Teil(std::move(json));
    return stand;
}
