/*
 * Decides from a request's line and headers whether it may be answered, and reads the path and the
 * acceptance of gzip from it. PruefeAnfrage lets libmicrohttpd call Zaehle for each header and
 * ZaehleParameter for each query parameter, then judges the collected totals. PfadVon and
 * NimmtGzip work on text alone and keep no state.
 */
#include "web/HttpRegeln.h"

#include <cctype>

#include <microhttpd.h>

namespace {

// The casts matter: std::tolower is undefined for negative values, which a plain char above 127
// can be.
bool GleichOhneFall(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Strips blanks and tabs at both ends. The result is a view into the argument, and empty when
// there is nothing else in it.
std::string_view Getrimmt(std::string_view text)
{
    const std::size_t anfang = text.find_first_not_of(" \t");
    if (anfang == std::string_view::npos)
        return {};
    return text.substr(anfang, text.find_last_not_of(" \t") - anfang + 1);
}

// The headers as libmicrohttpd received them, every one: its lookup finds only the first of a name.
struct TKoepfe
{
    int anzahl = 0;
    int host = 0;
    int laengen = 0;
    bool laengenGleich = true;
    // Both views point into header values owned by libmicrohttpd, so they are used only while the
    // request is being checked.
    std::string_view laenge;
    std::string_view kodierung;
    bool hatKodierung = false;
    bool leerzeichenImNamen = false;
    std::size_t bytes = 0;
};

// Called once per header; returning MHD_YES keeps the iteration going.
MHD_Result Zaehle(void *cls, MHD_ValueKind, const char *name, size_t nameLaenge, const char *wert, size_t wertLaenge)
{
    auto &koepfe = *static_cast<TKoepfe *>(cls);
    const std::string_view n(name, nameLaenge);
    const std::string_view w = wert ? std::string_view(wert, wertLaenge) : std::string_view();
    ++koepfe.anzahl;
    koepfe.bytes += nameLaenge + 2 + wertLaenge + 2; // "name: value" and its line end
    if (n.find_first_of(" \t") != std::string_view::npos)
        koepfe.leerzeichenImNamen = true;
    if (GleichOhneFall(n, MHD_HTTP_HEADER_HOST)) {
        ++koepfe.host;
    } else if (GleichOhneFall(n, MHD_HTTP_HEADER_CONTENT_LENGTH)) {
        // The first length has nothing to be compared with. After that each is compared with the
        // one before: 10 and 10 stay equal, 10 and 11 clear the flag for good.
        if (koepfe.laengen++ > 0 && Getrimmt(w) != koepfe.laenge)
            koepfe.laengenGleich = false;
        koepfe.laenge = Getrimmt(w);
    } else if (GleichOhneFall(n, MHD_HTTP_HEADER_TRANSFER_ENCODING)) {
        // Several headers are one list; the last coding is the one that frames the body.
        koepfe.hatKodierung = true;
        // "gzip, chunked" yields "chunked"; without a comma the whole value is taken. A later
        // header overwrites an earlier one.
        koepfe.kodierung = Getrimmt(w.substr(w.rfind(',') == std::string_view::npos ? 0 : w.rfind(',') + 1));
    }
    return MHD_YES;
}

// The query's parameters: what the request line held of them, as libmicrohttpd decoded them.
struct TZeile
{
    std::size_t bytes = 0;
    int parameter = 0;
};

MHD_Result ZaehleParameter(void *cls, MHD_ValueKind, const char *name, size_t nameLaenge, const char *,
                           size_t wertLaenge)
{
    auto &zeile = *static_cast<TZeile *>(cls);
    zeile.bytes += (name ? nameLaenge : 0) + 1 + wertLaenge + 1; // "name=value&"
    ++zeile.parameter;
    return MHD_YES;
}

constexpr TAblehnung unklareLaenge{MHD_HTTP_BAD_REQUEST, "Länge der Anfrage nicht eindeutig\n"};

} // namespace

// Returns the first refusal that applies, or nullopt when the request may go on. Sizes come first,
// then the body's framing, then Host and method.
std::optional<TAblehnung> PruefeAnfrage(MHD_Connection *verbindung, std::string_view methode, std::string_view version,
                                        std::string_view url)
{
    TKoepfe koepfe;
    MHD_get_connection_values_n(verbindung, MHD_HEADER_KIND, &Zaehle, &koepfe);
    // Two spaces and the line end are counted in: "GET /a HTTP/1.1" makes 3+1+2+1+8+2 = 17 bytes.
    // The query is added by ZaehleParameter.
    TZeile zeile{methode.size() + 1 + url.size() + 1 + version.size() + 2};
    MHD_get_connection_values_n(verbindung, MHD_GET_ARGUMENT_KIND, &ZaehleParameter, &zeile);

    // Checked before the headers are added, so a request line too long by itself gets its own
    // status.
    if (zeile.bytes > groessteAnfrage || zeile.parameter > meisteKopfzeilen)
        return TAblehnung{MHD_HTTP_URI_TOO_LONG, "Anfrage zu lang\n"};
    // The extra 2 is the empty line that ends the headers.
    if (zeile.bytes + koepfe.bytes + 2 > groessteAnfrage || koepfe.anzahl > meisteKopfzeilen)
        return TAblehnung{MHD_HTTP_REQUEST_HEADER_FIELDS_TOO_LARGE, "Kopfzeilen zu lang\n"};
    // Each of these leaves open where the body ends, and two programs could then split the same
    // bytes into different requests.
    if (koepfe.leerzeichenImNamen || (koepfe.hatKodierung && koepfe.laengen > 0) || !koepfe.laengenGleich)
        return unklareLaenge;
    if (koepfe.hatKodierung && !GleichOhneFall(koepfe.kodierung, "chunked"))
        return TAblehnung{MHD_HTTP_NOT_IMPLEMENTED, "Transfer-Encoding unbekannt\n"};
    // HTTP/1.0 does not require Host; for other versions exactly one is demanded.
    if (version != MHD_HTTP_VERSION_1_0 && koepfe.host != 1)
        return TAblehnung{MHD_HTTP_BAD_REQUEST, "Host fehlt oder ist mehrfach\n"};
    const bool lesend = methode == MHD_HTTP_METHOD_GET || methode == MHD_HTTP_METHOD_HEAD;
    // A length of "0" or "000" means no body and passes; "5" is refused, as is any transfer
    // coding.
    if (lesend
        && (koepfe.hatKodierung
            || (koepfe.laengen > 0 && koepfe.laenge.find_first_not_of('0') != std::string_view::npos)))
        return TAblehnung{MHD_HTTP_BAD_REQUEST, "GET und HEAD ohne Inhalt\n"};
    return std::nullopt;
}

std::string_view PfadVon(std::string_view url)
{
    for (const std::string_view schema : {std::string_view("http://"), std::string_view("https://")})
        if (url.size() >= schema.size() && GleichOhneFall(url.substr(0, schema.size()), schema)) {
            const std::size_t pfad = url.find('/', schema.size());
            return pfad == std::string_view::npos ? std::string_view("/") : url.substr(pfad);
        }
    return url;
}

bool NimmtGzip(std::string_view acceptEncoding)
{
    // Empty means not mentioned, which differs from refused: only then does "*" decide.
    std::optional<bool> gzip, stern;
    while (!acceptEncoding.empty()) {
        const std::size_t komma = acceptEncoding.find(',');
        std::string_view eintrag = acceptEncoding.substr(0, komma);
        acceptEncoding = komma == std::string_view::npos ? std::string_view() : acceptEncoding.substr(komma + 1);

        const std::size_t semikolon = eintrag.find(';');
        const std::string_view art = Getrimmt(eintrag.substr(0, semikolon));
        bool angenommen = true;
        for (std::string_view rest = semikolon == std::string_view::npos ? std::string_view()
                                                                         : eintrag.substr(semikolon);
             !rest.empty();) {
            // rest starts with a semicolon on every pass; dropping it lets the next search find
            // the following one.
            rest.remove_prefix(1);
            const std::size_t naechster = rest.find(';');
            const std::string_view parameter = Getrimmt(rest.substr(0, naechster));
            rest = naechster == std::string_view::npos ? std::string_view() : rest.substr(naechster);
            if (parameter.size() >= 2 && GleichOhneFall(parameter.substr(0, 2), "q="))
                // A q-value is 0 to 1 with at most three decimals: it refuses when no digit is other than 0.
                angenommen = parameter.substr(2).find_first_of("123456789") != std::string_view::npos;
        }
        // Both names mean the same coding, so one accepting entry is enough, whatever the order.
        if (GleichOhneFall(art, "gzip") || GleichOhneFall(art, "x-gzip"))
            gzip = gzip.value_or(false) || angenommen;
        else if (art == "*")
            stern = angenommen;
    }
    // An explicit gzip entry outranks the wildcard: "gzip;q=0, *" gives false, "*;q=0, gzip" gives
    // true, and an empty header gives false.
    return gzip.value_or(stern.value_or(false));
}
