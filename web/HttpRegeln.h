#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

struct MHD_Connection;

// The request line and headers that are answered at most, and the most header lines and query
// parameters each; beyond, 414 or 431. The phone's requests take under a kilobyte. libmicrohttpd
// keeps a record for each header and parameter in the connection's memory; where that runs out (at
// about 900 parameters, in a line that fits the limit), it closes the connection without an answer.
constexpr std::size_t groessteAnfrage = 16 * 1024;
constexpr int meisteKopfzeilen = 256;

// Why a request is not answered as asked: the status, a short text, and that the connection closes
// after the answer, so that nothing the client sent after the headers is ever read as a request.
struct TAblehnung
{
    unsigned int status;
    const char *text;
};

// What the web view refuses of a request whose headers have arrived: framing that two parsers could
// read differently (a length with a transfer coding, lengths that differ, a name with white space),
// a transfer coding unknown, HTTP/1.1 without exactly one Host, a head beyond the limits above, and
// a body on GET or HEAD, which the page never sends. Methods are the caller's.
std::optional<TAblehnung> PruefeAnfrage(MHD_Connection *verbindung, std::string_view methode, std::string_view version,
                                        std::string_view url);

// The path of a request target, also of its absolute form (http://host/rangliste.json).
std::string_view PfadVon(std::string_view url);

// Whether the Accept-Encoding header's value takes gzip: an entry for gzip (or x-gzip) decides by its
// q-value, else one for "*" does; no header, or neither named, takes none.
bool NimmtGzip(std::string_view acceptEncoding);
