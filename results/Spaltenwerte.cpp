/*
 * Converts fetched Firebird rows from their raw message buffer into the text cells of a
 * TRangliste. The constructor copies each column's type, length, scale and offsets out of the
 * metadata once; LeseZeile then walks these columns in order and hands each non-null value to
 * LeseWert, which picks the conversion by SQL type. CHAR, VARCHAR and text blobs all end in
 * LeseText, which chooses between the ANSI and the UTF-8 path. The status wrapper is held by
 * reference and the master as a bare pointer, so both must outlive the object.
 */
#include "results/Spaltenwerte.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>

#include <firebird/Interface.h>

#include "results/DatenbankFehler.h"
#include "results/FbHandle.h"
#include "results/Rangliste.h"

using namespace Firebird;

namespace {

constexpr unsigned zeichensatzNone = 0;
constexpr unsigned zeichensatzOctets = 1;

template <class T>
T Lies(const unsigned char *wert)
{
    T zahl;
    // Copied rather than read through a cast pointer, so the value's place in the row buffer needs
    // no alignment for T.
    std::memcpy(&zahl, wert, sizeof zahl);
    return zahl;
}

// A scaled integer (NUMERIC, DECIMAL) written with its scale, as the database declares it. The text is
// built in a buffer that the fetch keeps, so that a number costs no allocation of its own.
QLatin1StringView Festkomma(qint64 zahl, int skala, std::string &text)
{
    // The largest 64-bit magnitude, 18446744073709551615, has exactly 20 digits, so to_chars
    // always finds room.
    char ziffern[20];
    // The negation is done unsigned because the smallest qint64 has no positive counterpart: -zahl
    // would overflow, while this yields 9223372036854775808.
    const quint64 betrag = zahl < 0 ? 0 - quint64(zahl) : quint64(zahl);
    const auto anzahl = std::size_t(std::to_chars(std::begin(ziffern), std::end(ziffern), betrag).ptr - ziffern);
    text.clear();
    if (zahl < 0)
        text += '-';
    if (skala >= 0) {
        text.append(ziffern, anzahl);
        text.append(std::size_t(skala), '0');
    } else {
        // With zahl -5 and skala -2 there is one digit for two places, so two zeros go in front:
        // "-005", and the point before the last two characters makes "-0.05". With 1234 no zeros
        // are needed and the result is "12.34".
        const auto stellen = std::size_t(-skala);
        if (anzahl <= stellen)
            text.append(stellen - anzahl + 1, '0');
        text.append(ziffern, anzahl);
        text.insert(text.size() - stellen, 1, '.');
    }
    // The view points into text and holds only until the next call rewrites that buffer.
    return QLatin1StringView(text.data(), qsizetype(text.size()));
}

QString ZweiStellen(unsigned zahl)
{
    return QString::number(zahl).rightJustified(2, QLatin1Char('0'));
}

} // namespace

TSpaltenwerte::TSpaltenwerte(ThrowStatusWrapper &status, IMaster *master, IMessageMetadata *metadaten)
    : status_(status)
    , master_(master)
{
    const unsigned anzahl = metadaten->getCount(&status);
    spalten_.reserve(anzahl);
    for (unsigned i = 0; i < anzahl; ++i) {
        const unsigned zeichensatz = metadaten->getCharSet(&status, i);
        // Firebird keeps the nullable flag in the lowest bit of the type; clearing it lets the
        // switches compare with the plain SQL_ constants.
        spalten_.push_back({QString::fromUtf8(metadaten->getAlias(&status, i)), metadaten->getType(&status, i) & ~1u,
                            metadaten->getSubType(&status, i), metadaten->getLength(&status, i),
                            metadaten->getScale(&status, i),
                            zeichensatz == zeichensatzNone || zeichensatz == zeichensatzOctets,
                            metadaten->getOffset(&status, i), metadaten->getNullOffset(&status, i)});
    }
}

QStringList TSpaltenwerte::SpaltenNamen() const
{
    QStringList namen;
    for (const TSpalte &spalte : spalten_)
        namen.append(spalte.name);
    return namen;
}

std::vector<bool> TSpaltenwerte::Rechtsbuendig() const
{
    std::vector<bool> rechts;
    for (const TSpalte &spalte : spalten_) {
        switch (spalte.typ) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            rechts.push_back(true);
            break;
        default:
            rechts.push_back(false);
        }
    }
    return rechts;
}

void TSpaltenwerte::LeseZeile(const unsigned char *zeile, IAttachment *verbindung, ITransaction *transaktion,
                              TRangliste &ziel)
{
    for (const TSpalte &spalte : spalten_) {
        // A nonzero indicator marks SQL NULL. It still appends a value, a null view, so that the
        // following values stay in their columns.
        if (Lies<short>(zeile + spalte.nullOffset))
            ziel.FuegeWertAn(QStringView());
        else
            LeseWert(spalte, zeile + spalte.offset, verbindung, transaktion, ziel);
    }
}

void TSpaltenwerte::LeseWert(const TSpalte &spalte, const unsigned char *wert, IAttachment *verbindung,
                             ITransaction *transaktion, TRangliste &ziel)
{
    switch (spalte.typ) {
    case SQL_TEXT: {
        // CHAR is padded with blanks to its declared width; the grid shows the text without them.
        unsigned laenge = spalte.laenge;
        // A value of nothing but blanks shrinks to length 0, where the first condition keeps the
        // loop from reading before the buffer.
        while (laenge > 0 && wert[laenge - 1] == ' ')
            --laenge;
        LeseText(spalte, QByteArrayView(wert, laenge), ziel);
        return;
    }
    case SQL_VARYING:
        // A VARCHAR starts with its actual length in two bytes; the text follows them and carries
        // no padding to strip.
        LeseText(spalte, QByteArrayView(wert + sizeof(quint16), Lies<quint16>(wert)), ziel);
        return;
    case SQL_SHORT:
        ziel.FuegeWertAn(Festkomma(Lies<qint16>(wert), spalte.skala, zahlText_));
        return;
    case SQL_LONG:
        ziel.FuegeWertAn(Festkomma(Lies<qint32>(wert), spalte.skala, zahlText_));
        return;
    case SQL_INT64:
        ziel.FuegeWertAn(Festkomma(Lies<qint64>(wert), spalte.skala, zahlText_));
        return;
    case SQL_FLOAT:
        // Seven significant digits here and fifteen for a double are about what each type holds
        // reliably; more would show binary rounding noise.
        ziel.FuegeWertAn(QString::number(Lies<float>(wert), 'g', 7));
        return;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        ziel.FuegeWertAn(QString::number(Lies<double>(wert), 'g', 15));
        return;
    case SQL_TYPE_DATE:
        ziel.FuegeWertAn(FormatiereDatum(Lies<ISC_DATE>(wert)));
        return;
    case SQL_TYPE_TIME:
        ziel.FuegeWertAn(FormatiereUhrzeit(Lies<ISC_TIME>(wert)));
        return;
    case SQL_TIMESTAMP: {
        const auto zeitpunkt = Lies<ISC_TIMESTAMP>(wert);
        ziel.FuegeWertAn(FormatiereDatum(zeitpunkt.timestamp_date) + QLatin1Char(' ')
                         + FormatiereUhrzeit(zeitpunkt.timestamp_time));
        return;
    }
    case SQL_BOOLEAN:
        ziel.FuegeWertAn(*wert ? QStringLiteral("True") : QStringLiteral("False"));
        return;
    case SQL_BLOB: {
        if (spalte.unterTyp != isc_blob_text) {
            ziel.FuegeWertAn(QStringLiteral("(BLOB)"));
            return;
        }
        auto id = Lies<ISC_QUAD>(wert);
        TFbHandle<IBlob> blob(verbindung->openBlob(&status_, transaktion, &id, 0, nullptr));
        QByteArray inhalt;
        char stueck[16384];
        unsigned gelesen = 0;
        for (;;) {
            const int ergebnis = blob->getSegment(&status_, sizeof stueck, stueck, &gelesen);
            // RESULT_SEGMENT means the segment is longer than the buffer and its rest comes with
            // the next call, so those bytes count as well. Any other result, such as the end of
            // the blob, leaves the loop.
            if (ergebnis != IStatus::RESULT_OK && ergebnis != IStatus::RESULT_SEGMENT)
                break;
            inhalt.append(stueck, gelesen);
        }
        blob.Schliesse(status_);
        // Decoded only once the pieces are joined: a UTF-8 character may be split between two of
        // them, and the stateless decoder carries nothing over from call to call.
        LeseText(spalte, inhalt, ziel);
        return;
    }
    default:
        throw TDatenbankFehler(
            QStringLiteral("Die Spalte %1 hat einen Datentyp (%2), den die Anzeige nicht darstellen kann")
                .arg(spalte.name)
                .arg(spalte.typ));
    }
}

void TSpaltenwerte::LeseText(const TSpalte &spalte, QByteArrayView bytes, TRangliste &ziel)
{
    if (spalte.ansi)
        ziel.FuegeAnsiWertAn(bytes);
    else
        ziel.FuegeWertAn(utf8_, bytes);
}

QString TSpaltenwerte::FormatiereDatum(unsigned tage) const
{
    unsigned jahr = 0, monat = 0, tag = 0;
    master_->getUtilInterface()->decodeDate(tage, &jahr, &monat, &tag);
    return ZweiStellen(tag) + QLatin1Char('.') + ZweiStellen(monat) + QLatin1Char('.')
        + QString::number(jahr).rightJustified(4, QLatin1Char('0'));
}

// The fraction of a second is cut off, not rounded: 12:05:59.9 reads "12:05:59".
QString TSpaltenwerte::FormatiereUhrzeit(unsigned zeit) const
{
    unsigned stunden = 0, minuten = 0, sekunden = 0, bruchteile = 0;
    master_->getUtilInterface()->decodeTime(zeit, &stunden, &minuten, &sekunden, &bruchteile);
    return ZweiStellen(stunden) + QLatin1Char(':') + ZweiStellen(minuten) + QLatin1Char(':') + ZweiStellen(sekunden);
}
