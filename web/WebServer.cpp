#include "web/WebServer.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <microhttpd.h>

#include "settings/FehlerText.h"
#include "web/DeskriptorGrenze.h"
#include "web/Gzip.h"
#include "web/HttpRegeln.h"
#include "web/MhdAbfrage.h"
#include "web/SocketAbbruch.h"
#include "web/SocketAdresse.h"
#include "web/ThreadVorrang.h"

namespace {

using TUhr = std::chrono::steady_clock;

// A file of the page, from the program's resources, compressed once.
struct TDatei
{
    std::string pfad;
    const char *art;
    QByteArray roh;
    QByteArray gzip;
    QByteArray etag;
};

// The page's own documents may only load what comes from the display itself: a text from the
// database that looks like markup cannot load or run anything even if it ever reached the markup.
constexpr const char *sicherheitsRegel = "default-src 'none'; script-src 'self'; style-src 'self'; "
                                         "connect-src 'self'; img-src 'self'; base-uri 'none'; "
                                         "form-action 'none'; frame-ancestors 'none'";

// A proxy in front may serve an answer for this long before it asks again (with If-None-Match).
constexpr const char *cacheDaten = "public, max-age=2";
constexpr const char *cacheSeite = "public, max-age=60";

// A connection as the guard against slow clients sees it.
struct TVerbindung
{
    MHD_socket socket;
    TUhr::time_point anfang; // when it opened, or when its last request was answered
    bool empfaengt = true;   // its next request has not arrived whole yet
    bool getrennt = false;
};

} // namespace

struct TWebServerZustand
{
    TWebEinstellungen einstellungen;
    std::atomic<std::shared_ptr<const TWebStand>> stand;
    std::vector<TDatei> dateien;
    MHD_Daemon *daemon = nullptr;

    // libmicrohttpd's own timeout counts only time without any byte, so a client that sends one byte
    // a second would hold its connection for hours. The guard closes a connection whose request has
    // not arrived whole within the time limit. It sleeps until the first such limit runs out, and
    // while no connection is receiving a request, until one is: an idle display wakes for nothing.
    std::mutex verbindungenSperre;
    std::map<TVerbindung *, std::unique_ptr<TVerbindung>> verbindungen;
    std::condition_variable_any wecker;
    bool waechterOhneFrist = false; // the guard sleeps until a connection receives
    std::jthread waechter;

    std::mutex meldungSperre;
    std::string letzteMeldung;
};

namespace {

QByteArray Etag(const QByteArray &inhalt)
{
    return '"' + QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256).toHex().left(20) + '"';
}

// The media type of a file of the page, by its suffix; the page has no file of any other kind.
const char *Art(const QString &name)
{
    if (name.endsWith(u".html"))
        return "text/html; charset=utf-8";
    if (name.endsWith(u".js"))
        return "text/javascript; charset=utf-8";
    if (name.endsWith(u".css"))
        return "text/css; charset=utf-8";
    if (name.endsWith(u".svg"))
        return "image/svg+xml";
    throw std::runtime_error("Die Seite der Webansicht enthält eine Datei unbekannter Art");
}

// Every file of the page's resource folder, under its own name; the document itself is "/".
std::vector<TDatei> LadeDateien()
{
    std::vector<TDatei> dateien;
    QDirIterator ordner(QStringLiteral(":/web"), QDir::Files);
    while (ordner.hasNext()) {
        QFile quelle(ordner.next());
        const QString name = QFileInfo(quelle).fileName();
        if (!quelle.open(QIODevice::ReadOnly))
            throw std::runtime_error("Die Seite der Webansicht fehlt im Programm");
        TDatei datei{name == u"rangliste.html" ? std::string("/") : "/" + name.toStdString(), Art(name), {}, {}, {}};
        datei.roh = quelle.readAll();
        datei.gzip = Gzip(datei.roh);
        datei.etag = Etag(datei.roh);
        dateien.push_back(std::move(datei));
    }
    if (std::none_of(dateien.begin(), dateien.end(), [](const TDatei &d) { return d.pfad == "/"; }))
        throw std::runtime_error("Die Seite der Webansicht fehlt im Programm");
    return dateien;
}

bool NimmtGzip(MHD_Connection *verbindung)
{
    const char *wert = MHD_lookup_connection_value(verbindung, MHD_HEADER_KIND, MHD_HTTP_HEADER_ACCEPT_ENCODING);
    return wert && ::NimmtGzip(std::string_view(wert));
}

// Whether If-None-Match names this entity tag; a proxy that compresses on its own makes tags weak.
bool Passt(MHD_Connection *verbindung, const QByteArray &etag)
{
    const char *wert = MHD_lookup_connection_value(verbindung, MHD_HEADER_KIND, MHD_HTTP_HEADER_IF_NONE_MATCH);
    if (!wert)
        return false;
    for (QByteArray tag : QByteArray(wert).split(',')) {
        tag = tag.trimmed();
        if (tag.startsWith("W/"))
            tag = tag.mid(2);
        if (tag == "*" || tag == etag)
            return true;
    }
    return false;
}

void SetzeKoepfe(MHD_Response *antwort, const char *art, const QByteArray &etag, const char *cache, bool seite)
{
    if (art)
        MHD_add_response_header(antwort, MHD_HTTP_HEADER_CONTENT_TYPE, art);
    if (!etag.isEmpty())
        MHD_add_response_header(antwort, MHD_HTTP_HEADER_ETAG, etag.constData());
    MHD_add_response_header(antwort, MHD_HTTP_HEADER_CACHE_CONTROL, cache);
    MHD_add_response_header(antwort, MHD_HTTP_HEADER_VARY, MHD_HTTP_HEADER_ACCEPT_ENCODING);
    MHD_add_response_header(antwort, "X-Content-Type-Options", "nosniff");
    MHD_add_response_header(antwort, "Referrer-Policy", "no-referrer");
    if (seite)
        MHD_add_response_header(antwort, "Content-Security-Policy", sicherheitsRegel);
}

MHD_Result Sende(MHD_Connection *verbindung, unsigned int status, MHD_Response *antwort)
{
    if (!antwort)
        return MHD_NO;
    const MHD_Result ergebnis = MHD_queue_response(verbindung, status, antwort);
    MHD_destroy_response(antwort);
    return ergebnis;
}

MHD_Result SendeText(MHD_Connection *verbindung, unsigned int status, const char *text, const char *erlaubt = nullptr,
                     bool schliessen = false)
{
    MHD_Response *antwort = MHD_create_response_from_buffer(std::strlen(text), const_cast<char *>(text),
                                                            MHD_RESPMEM_PERSISTENT);
    if (!antwort)
        return MHD_NO;
    MHD_add_response_header(antwort, MHD_HTTP_HEADER_CONTENT_TYPE, "text/plain; charset=utf-8");
    MHD_add_response_header(antwort, "X-Content-Type-Options", "nosniff");
    MHD_add_response_header(antwort, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
    if (erlaubt)
        MHD_add_response_header(antwort, MHD_HTTP_HEADER_ALLOW, erlaubt);
    if (schliessen)
        MHD_add_response_header(antwort, MHD_HTTP_HEADER_CONNECTION, "close");
    return Sende(verbindung, status, antwort);
}

MHD_Result SendeNichtGeaendert(MHD_Connection *verbindung, const QByteArray &etag, const char *cache)
{
    MHD_Response *antwort = MHD_create_response_from_buffer(0, nullptr, MHD_RESPMEM_PERSISTENT);
    if (!antwort)
        return MHD_NO;
    SetzeKoepfe(antwort, nullptr, etag, cache, false);
    return Sende(verbindung, MHD_HTTP_NOT_MODIFIED, antwort);
}

MHD_Result SendeDatei(MHD_Connection *verbindung, const TDatei &datei)
{
    if (Passt(verbindung, datei.etag))
        return SendeNichtGeaendert(verbindung, datei.etag, cacheSeite);
    const bool gzip = NimmtGzip(verbindung);
    const QByteArray &inhalt = gzip ? datei.gzip : datei.roh;
    MHD_Response *antwort = MHD_create_response_from_buffer(
        size_t(inhalt.size()), const_cast<char *>(inhalt.constData()), MHD_RESPMEM_PERSISTENT);
    if (!antwort)
        return MHD_NO;
    SetzeKoepfe(antwort, datei.art, datei.etag, cacheSeite, true);
    if (gzip)
        MHD_add_response_header(antwort, MHD_HTTP_HEADER_CONTENT_ENCODING, "gzip");
    return Sende(verbindung, MHD_HTTP_OK, antwort);
}

// A part of one stand, which the answer keeps alive until libmicrohttpd has sent it. With an entity
// tag, a request that names it gets 304.
MHD_Result SendeTeil(MHD_Connection *verbindung, std::shared_ptr<const TWebStand> stand, const TWebTeil &teil,
                     const QByteArray *etag)
{
    if (etag && Passt(verbindung, *etag))
        return SendeNichtGeaendert(verbindung, *etag, cacheDaten);
    const bool gzip = NimmtGzip(verbindung);
    const QByteArray &inhalt = gzip ? teil.gzip : teil.roh;
    auto *halter = new std::shared_ptr<const TWebStand>(std::move(stand));
    MHD_Response *antwort = MHD_create_response_from_buffer_with_free_callback_cls(
        size_t(inhalt.size()), const_cast<char *>(inhalt.constData()),
        [](void *h) { delete static_cast<std::shared_ptr<const TWebStand> *>(h); }, halter);
    if (!antwort) {
        delete halter;
        return MHD_NO;
    }
    SetzeKoepfe(antwort, "application/json", etag ? *etag : QByteArray(), cacheDaten, false);
    if (gzip)
        MHD_add_response_header(antwort, MHD_HTTP_HEADER_CONTENT_ENCODING, "gzip");
    return Sende(verbindung, MHD_HTTP_OK, antwort);
}

// The ranking for a page that has the version named by ?von=<run>.<version>: what changed since,
// where this run still answers that way; else, and without von, the whole.
const TWebTeil &Rangliste(MHD_Connection *verbindung, const TWebInhalt &inhalt)
{
    const char *von = MHD_lookup_connection_value(verbindung, MHD_GET_ARGUMENT_KIND, "von");
    if (!von)
        return inhalt.ganz;
    const QByteArrayView text(von);
    const QByteArray &lauf = LaufKennung();
    if (!text.startsWith(lauf) || text.size() <= lauf.size() || text[lauf.size()] != '.')
        return inhalt.ganz;
    bool zahl = false;
    const qint64 version = text.sliced(lauf.size() + 1).toLongLong(&zahl);
    const TWebTeil *delta = zahl ? inhalt.Seit(version) : nullptr;
    return delta ? *delta : inhalt.ganz;
}

TVerbindung *VerbindungVon(MHD_Connection *verbindung)
{
    const MHD_ConnectionInfo *info = MHD_get_connection_info(verbindung, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info ? static_cast<TVerbindung *>(info->socket_context) : nullptr;
}

MHD_Result Beantworte(void *cls, MHD_Connection *verbindung, const char *url, const char *methode, const char *version,
                      const char *, size_t *, void **anfrage)
{
    auto &zustand = *static_cast<TWebServerZustand *>(cls);
    // The first call comes with the headers. Every body is refused then, so with the headers the
    // whole request has arrived. An answer queued in this call, before libmicrohttpd read a body,
    // makes it close the connection after the answer without reading on: nothing that follows
    // can be taken for a request of its own. A GET is answered with the next call and keeps its connection.
    static int kopfGelesen;
    if (*anfrage != &kopfGelesen) {
        *anfrage = &kopfGelesen;
        if (TVerbindung *v = VerbindungVon(verbindung)) {
            const std::lock_guard sperre(zustand.verbindungenSperre);
            v->empfaengt = false;
        }
        if (const std::optional<TAblehnung> ablehnung = PruefeAnfrage(verbindung, methode, version, url))
            return SendeText(verbindung, ablehnung->status, ablehnung->text, nullptr, true);
        if (std::strcmp(methode, MHD_HTTP_METHOD_GET) != 0 && std::strcmp(methode, MHD_HTTP_METHOD_HEAD) != 0)
            return SendeText(verbindung, MHD_HTTP_METHOD_NOT_ALLOWED, "Nur GET und HEAD\n", "GET, HEAD", true);
        return MHD_YES;
    }

    const std::string_view pfad = PfadVon(url);
    if (pfad == "/rangliste.json" || pfad == "/seite.json") {
        std::shared_ptr<const TWebStand> stand = zustand.stand.load();
        // The ranking changes only with its content, and is tagged with its version; the page shown,
        // which changes with every turn, is small and untagged.
        if (pfad == "/seite.json")
            return SendeTeil(verbindung, stand, stand->seite, nullptr);
        const TWebInhalt &inhalt = *stand->inhalt;
        return SendeTeil(verbindung, stand, Rangliste(verbindung, inhalt), &inhalt.etag);
    }
    // The page of the screen's page is the phone page in another view; its script tells them apart.
    const std::string_view datei = pfad == "/seite" ? "/" : pfad;
    for (const TDatei &d : zustand.dateien)
        if (datei == d.pfad)
            return SendeDatei(verbindung, d);
    return SendeText(verbindung, MHD_HTTP_NOT_FOUND, "Nicht gefunden\n");
}

// A connection begins to receive a request: the guard, if it sleeps without a limit, gets one.
void EmpfangBeginnt(TWebServerZustand &zustand, TVerbindung &v)
{
    v.empfaengt = true;
    v.anfang = TUhr::now();
    if (zustand.waechterOhneFrist) {
        zustand.waechterOhneFrist = false;
        zustand.wecker.notify_one();
    }
}

void BeiVerbindung(void *cls, MHD_Connection *verbindung, void **kontext, MHD_ConnectionNotificationCode was)
{
    auto &zustand = *static_cast<TWebServerZustand *>(cls);
    const std::lock_guard sperre(zustand.verbindungenSperre);
    if (was == MHD_CONNECTION_NOTIFY_STARTED) {
        // libmicrohttpd's threads yield to the window's: a thousand clients must not delay a tick.
        // Called in the thread that takes the connection, so each of them lowers itself once.
        static thread_local bool nachrangig = false;
        if (!nachrangig) {
            SenkeVorrangDiesesThreads();
            nachrangig = true;
        }
        const MHD_ConnectionInfo *info = MHD_get_connection_info(verbindung, MHD_CONNECTION_INFO_CONNECTION_FD);
        if (!info)
            return;
        auto neu = std::make_unique<TVerbindung>(TVerbindung{info->connect_fd, TUhr::now()});
        *kontext = neu.get();
        EmpfangBeginnt(zustand, *neu);
        zustand.verbindungen.emplace(neu.get(), std::move(neu));
    } else if (*kontext) {
        // Called before libmicrohttpd closes the socket: the guard never touches a socket number
        // that may already belong to another connection.
        zustand.verbindungen.erase(static_cast<TVerbindung *>(*kontext));
        *kontext = nullptr;
    }
}

void BeiAntwortFertig(void *cls, MHD_Connection *verbindung, void **, MHD_RequestTerminationCode)
{
    auto &zustand = *static_cast<TWebServerZustand *>(cls);
    if (TVerbindung *v = VerbindungVon(verbindung)) {
        const std::lock_guard sperre(zustand.verbindungenSperre);
        EmpfangBeginnt(zustand, *v);
    }
}

void Wache(std::stop_token halt, TWebServerZustand &zustand)
{
    const auto frist = std::chrono::seconds(zustand.einstellungen.zeitlimit);
    // Under load, limits run out one after the other; the guard looks at most this often.
    constexpr auto abstand = std::chrono::milliseconds(250);
    std::unique_lock sperre(zustand.verbindungenSperre);
    while (!halt.stop_requested()) {
        const TUhr::time_point jetzt = TUhr::now();
        std::optional<TUhr::time_point> naechste;
        for (auto &[schluessel, v] : zustand.verbindungen) {
            if (!v->empfaengt || v->getrennt)
                continue;
            if (jetzt - v->anfang >= frist) {
                // libmicrohttpd then sees the connection end and closes it in its own thread.
                BrichVerbindungAb(v->socket);
                v->getrennt = true;
            } else if (!naechste || v->anfang + frist < *naechste) {
                naechste = v->anfang + frist;
            }
        }
        if (naechste) {
            zustand.wecker.wait_until(sperre, halt, std::max(*naechste, jetzt + abstand), [] { return false; });
        } else {
            zustand.waechterOhneFrist = true;
            zustand.wecker.wait(sperre, halt, [&] { return !zustand.waechterOhneFrist; });
        }
    }
}

void Protokolliere(void *cls, const char *format, va_list argumente)
{
    auto &zustand = *static_cast<TWebServerZustand *>(cls);
    char text[512];
    std::vsnprintf(text, sizeof text, format, argumente);
    const std::lock_guard sperre(zustand.meldungSperre);
    zustand.letzteMeldung = text;
}

MHD_Daemon *Starte(TWebServerZustand &zustand, unsigned int art, const sockaddr *adresse)
{
    const TWebEinstellungen &e = zustand.einstellungen;
    // Each thread of the pool takes its share of the connection limit.
    const unsigned int threads = std::clamp(std::thread::hardware_concurrency() / 2, 1u,
                                            std::min(4u, unsigned(e.verbindungen)));
    MHD_OptionItem optionen[] = {
        {MHD_OPTION_EXTERNAL_LOGGER, intptr_t(&Protokolliere), &zustand},
        {MHD_OPTION_THREAD_POOL_SIZE, intptr_t(threads), nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, intptr_t(e.verbindungen), nullptr},
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, intptr_t(e.verbindungenJeAdresse), nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, intptr_t(e.zeitlimit), nullptr},
        // What a connection holds of its request: the request line and headers themselves, and for each
        // header a record of 64 bytes. Four times the head the web view answers leaves room for the
        // most header lines it answers and the answer's headers; a head it refuses stops at this.
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, intptr_t(4 * groessteAnfrage), nullptr},
        {MHD_OPTION_NOTIFY_CONNECTION, intptr_t(&BeiVerbindung), &zustand},
        {MHD_OPTION_NOTIFY_COMPLETED, intptr_t(&BeiAntwortFertig), &zustand},
        {MHD_OPTION_LISTEN_BACKLOG_SIZE, intptr_t(1024), nullptr},
        {adresse ? MHD_OPTION_SOCK_ADDR : MHD_OPTION_END, intptr_t(0), const_cast<sockaddr *>(adresse)},
        {MHD_OPTION_END, 0, nullptr},
    };
    return MHD_start_daemon(art | MHD_USE_INTERNAL_POLLING_THREAD | mhdAbfrage | MHD_USE_ERROR_LOG, uint16_t(e.port),
                            nullptr, nullptr, &Beantworte, &zustand, MHD_OPTION_ARRAY, optionen, MHD_OPTION_END);
}

} // namespace

TWebServer::TWebServer(const TWebEinstellungen &einstellungen)
    : zustand_(std::make_unique<TWebServerZustand>())
{
    zustand_->einstellungen = einstellungen;
    zustand_->dateien = LadeDateien();
    zustand_->stand = BaueStand(TWebVerlauf::Leer(), {});
    ErlaubeVerbindungen(einstellungen.verbindungen);

    const QByteArray adresse = einstellungen.adresse.toLatin1();
    if (adresse.isEmpty()) {
        // Every address, IPv6 and IPv4; where the system has no IPv6, every IPv4 address.
        zustand_->daemon = Starte(*zustand_, MHD_USE_DUAL_STACK, nullptr);
        if (!zustand_->daemon)
            zustand_->daemon = Starte(*zustand_, 0, nullptr);
    } else if (const std::optional<TSocketAdresse> a = TSocketAdresse::Aus(adresse, einstellungen.port)) {
        zustand_->daemon = Starte(*zustand_, a->IstIpv6() ? MHD_USE_IPv6 : 0, a->Zeiger());
    }
    if (!zustand_->daemon) {
        const std::lock_guard sperre(zustand_->meldungSperre);
        QString grund = QString::fromStdString(zustand_->letzteMeldung).trimmed();
        throw std::runtime_error(
            FehlerText(QStringLiteral("Die Webansicht kann Port %1%2 nicht öffnen%3")
                           .arg(einstellungen.port)
                           .arg(adresse.isEmpty() ? QString() : QStringLiteral(" auf %1").arg(einstellungen.adresse))
                           .arg(grund.isEmpty() ? QString() : QStringLiteral(": ") + grund)));
    }
    zustand_->waechter = std::jthread([z = zustand_.get()](std::stop_token halt) { Wache(halt, *z); });
}

TWebServer::~TWebServer()
{
    zustand_->waechter.request_stop();
    zustand_->waechter.join();
    MHD_stop_daemon(zustand_->daemon);
}

void TWebServer::Veroeffentliche(std::shared_ptr<const TWebStand> stand)
{
    zustand_->stand.store(std::move(stand));
}
