/*
 * Parses the ini file once into a map of sections and keys under lower-case names, from which the
 * lookups are answered without reading the file again. A malformed line makes the constructor
 * throw, so a finished object holds either a fully parsed file or, when there was none, no
 * sections. The typed readers build on GegebenerWert and hand its nullopt on, which leaves the
 * default to the caller. Line numbers are not kept, so errors found after parsing name the section
 * instead.
 */
#include "settings/RanglisteIni.h"

#include <stdexcept>

#include <QFile>
#include <QStringDecoder>

#include "settings/AnsiText.h"
#include "settings/DateiSuche.h"
#include "settings/FehlerText.h"

namespace {

QString Dekodiere(const QByteArray &bytes)
{
    QByteArrayView text(bytes);
    // Taken off before either decoding, so that the ANSI fallback does not turn the mark into
    // three characters.
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder works only on conversion to QString, so the type must be spelled out here and
    // hasError() asked afterwards.
    QString ergebnis = utf8(text);
    if (!utf8.hasError())
        return ergebnis;
    // One invalid UTF-8 sequence sends the whole text through the ANSI code page, not just the
    // line it is in.
    return DekodiereAnsi(text);
}

[[noreturn]] void Fehler(const QString &datei, int zeile, const QString &was)
{
    throw std::runtime_error(FehlerText(QStringLiteral("%1, Zeile %2: %3").arg(datei).arg(zeile).arg(was)));
}

} // namespace

TRanglisteIni::TRanglisteIni(const QString &name)
    : datei_(FindeDatei(name))
{
    const QString &datei = datei_;
    QFile file(datei);
    // A missing file is no error, but one that exists and cannot be opened throws, so that its
    // settings are not silently replaced by defaults.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("%1 kann nicht gelesen werden: %2").arg(datei, file.errorString()).toStdString());
    vorhanden_ = true;

    const QStringList zeilen = Dekodiere(file.readAll()).split(QLatin1Char('\n'));
    // Points into the map; std::map keeps its elements in place when later sections are added.
    std::map<QString, TEintrag> *abschnitt = nullptr;
    for (int nr = 1; nr <= zeilen.size(); ++nr) {
        // Trimming also removes the CR that a CR LF line end leaves after the split.
        const QString zeile = zeilen[nr - 1].trimmed();
        if (zeile.isEmpty() || zeile.startsWith(QLatin1Char(';')) || zeile.startsWith(QLatin1Char('#')))
            continue;
        if (zeile.startsWith(QLatin1Char('['))) {
            if (!zeile.endsWith(QLatin1Char(']')) || zeile.size() < 3)
                Fehler(datei, nr, QStringLiteral("ein Abschnitt wird als [Name] geschrieben"));
            // A section name that comes up again continues the same section, so a key repeated
            // across the two blocks counts as given twice.
            abschnitt = &abschnitte_[zeile.mid(1, zeile.size() - 2).trimmed().toLower()];
            continue;
        }
        const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
        // -1 means no "=", 0 means nothing stands before it; as the line is trimmed, the key is
        // never empty past this point.
        if (gleich <= 0)
            Fehler(datei, nr, QStringLiteral("erwartet wird Schlüssel=Wert oder [Abschnitt]"));
        if (!abschnitt)
            Fehler(datei, nr, QStringLiteral("der Schlüssel steht vor jedem [Abschnitt]"));
        // Split at the first "=", so "a = b=c" gives the value "b=c". A ";" after a value belongs
        // to the value.
        const QString schluessel = zeile.left(gleich).trimmed();
        // emplace leaves an existing entry alone and reports it, so "Port" and "PORT" in one
        // section collide.
        if (!abschnitt->emplace(schluessel.toLower(), TEintrag{schluessel, zeile.mid(gleich + 1).trimmed()}).second)
            Fehler(datei, nr, QStringLiteral("der Schlüssel %1 steht zweimal im Abschnitt").arg(schluessel));
    }
}

bool TRanglisteIni::Existiert(const QString &name)
{
    return QFile::exists(FindeDatei(name));
}

// Tells a missing key (nullopt) from one written without a value (empty text).
std::optional<QString> TRanglisteIni::Wert(const QString &abschnitt, const QString &schluessel) const
{
    const auto a = abschnitte_.find(abschnitt.toLower());
    if (a == abschnitte_.end())
        return std::nullopt;
    const auto s = a->second.find(schluessel.toLower());
    if (s == a->second.end())
        return std::nullopt;
    return s->second.wert;
}

std::optional<QString> TRanglisteIni::GegebenerWert(const QString &abschnitt, const QString &schluessel) const
{
    std::optional<QString> wert = Wert(abschnitt, schluessel);
    if (wert && wert->isEmpty())
        return std::nullopt;
    return wert;
}

// The names come in the order of their lower-case forms, not in that of the file.
QStringList TRanglisteIni::Schluessel(const QString &abschnitt) const
{
    QStringList namen;
    const auto a = abschnitte_.find(abschnitt.toLower());
    if (a != abschnitte_.end())
        for (const auto &[klein, eintrag] : a->second)
            namen.append(eintrag.schluessel);
    return namen;
}

void TRanglisteIni::WirfFehler(const QString &abschnitt, const QString &was) const
{
    throw std::runtime_error(FehlerText(QStringLiteral("%1, [%2]: %3").arg(datei_, abschnitt, was)));
}

std::optional<bool> TRanglisteIni::LeseJaNein(const QString &abschnitt, const QString &schluessel) const
{
    const std::optional<QString> wert = GegebenerWert(abschnitt, schluessel);
    if (!wert)
        return std::nullopt;
    if (wert->compare(QStringLiteral("ja"), Qt::CaseInsensitive) == 0)
        return true;
    if (wert->compare(QStringLiteral("nein"), Qt::CaseInsensitive) == 0)
        return false;
    WirfFehler(abschnitt, QStringLiteral("%1 \"%2\" ist weder ja noch nein").arg(schluessel, *wert));
}

// Needs kleinste to be 0 or more, because -1 marks a malformed value and must fall below the
// range. With groesste 600, "6001" is gathered in full and refused by the range test, while
// "60012" stops at its last digit, where 6001 is already too large. Leading zeros are accepted:
// "007" is 7.
std::optional<int> TRanglisteIni::LeseZahl(const QString &abschnitt, const QString &schluessel, int kleinste,
                                           int groesste, const QString &was) const
{
    const std::optional<QString> wert = GegebenerWert(abschnitt, schluessel);
    if (!wert)
        return std::nullopt;
    // Gathered in 64 bits and stopped above groesste, so that no number of digits overflows.
    qint64 zahl = 0;
    for (const QChar zeichen : *wert) {
        if (zeichen < u'0' || zeichen > u'9' || zahl > groesste) {
            zahl = -1;
            break;
        }
        zahl = zahl * 10 + (zeichen.unicode() - u'0');
    }
    if (zahl < kleinste || zahl > groesste)
        WirfFehler(abschnitt, QStringLiteral("%1 \"%2\" ist keine %3").arg(schluessel, *wert, was));
    return int(zahl);
}

// With several unknown keys, the one reported is the first by lower-case name, not the first in
// the file.
void TRanglisteIni::PruefeSchluessel(const TIniAbschnitt &abschnitt) const
{
    QStringList bekannt;
    for (const QLatin1StringView schluessel : abschnitt.schluessel)
        bekannt.append(schluessel);
    for (const QString &schluessel : Schluessel(abschnitt.name))
        if (!bekannt.contains(schluessel, Qt::CaseInsensitive))
            WirfFehler(abschnitt.name,
                       QStringLiteral("unbekannter Schlüssel %1 (bekannt sind %2)")
                           .arg(schluessel, bekannt.join(QStringLiteral(", "))));
}
