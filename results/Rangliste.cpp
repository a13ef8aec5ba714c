#include "results/Rangliste.h"

#include <algorithm>
#include <limits>

#include "results/DatenbankFehler.h"
#include "settings/AnsiText.h"

TRangliste::TRangliste(QStringList spaltenNamen, std::vector<bool> rechtsbuendig)
    : spaltenNamen_(std::move(spaltenNamen))
    , rechtsbuendig_(std::move(rechtsbuendig))
{
    rechtsbuendig_.resize(spaltenNamen_.size());
}

bool TRangliste::Rechtsbuendig(int spalte) const
{
    return rechtsbuendig_[spalte];
}

quint32 TRangliste::Ende(std::size_t index) const
{
    return enden_[index / blockEnden][index % blockEnden];
}

QStringView TRangliste::Wert(int zeile, int spalte) const
{
    const auto index = std::size_t(zeile) * spaltenNamen_.size() + spalte;
    const qsizetype schluss = Ende(index);
    qsizetype anfang = index == 0 ? 0 : Ende(index - 1);
    // A value that did not fit the rest of a block starts the next one.
    if (schluss > anfang && anfang / blockZeichen != (schluss - 1) / blockZeichen)
        anfang = (schluss - 1) / blockZeichen * blockZeichen;
    return QStringView(texte_[std::size_t(anfang / blockZeichen)].get() + anfang % blockZeichen, schluss - anfang);
}

void TRangliste::GeheZurErstenZeile()
{
    zeilenNr_ = zeilen_ > 0 ? 1 : 0;
}

void TRangliste::GeheZurLetztenZeile()
{
    zeilenNr_ = zeilen_;
}

void TRangliste::GeheZurNaechstenZeile()
{
    zeilenNr_ = std::min(zeilenNr_ + 1, zeilen_);
}

QChar *TRangliste::Platz(qsizetype zeichen)
{
    anfang_ = belegt_;
    // A value that does not fit the rest of its block starts the next one.
    if (anfang_ % blockZeichen + zeichen > blockZeichen)
        anfang_ = (anfang_ / blockZeichen + 1) * blockZeichen;
    const auto block = std::size_t(anfang_ / blockZeichen);
    if (block == texte_.size())
        texte_.push_back(std::make_shared_for_overwrite<QChar[]>(blockZeichen));
    return texte_[block].get() + anfang_ % blockZeichen;
}

// A value longer than a block keeps a block's worth of its start: no cell shows more than the first
// thousand characters of a value anyway.
void TRangliste::FuegeWertAn(QStringView text)
{
    text.truncate(std::min(text.size(), blockZeichen));
    std::copy(text.begin(), text.end(), Platz(text.size()));
    SchliesseWertAb(text.size());
}

void TRangliste::FuegeWertAn(QLatin1StringView text)
{
    text.truncate(std::min(text.size(), blockZeichen));
    QChar *ziel = Platz(text.size());
    for (char zeichen : text)
        *ziel++ = QLatin1Char(zeichen);
    SchliesseWertAb(text.size());
}

void TRangliste::FuegeWertAn(QStringDecoder &dekodierer, QByteArrayView bytes)
{
    // Cut between two characters, so that the decoder holds no half of one for the next value.
    if (bytes.size() > blockZeichen - 8) {
        qsizetype laenge = blockZeichen - 8;
        while (laenge > 0 && (uchar(bytes[laenge]) & 0xC0) == 0x80)
            --laenge;
        bytes.truncate(laenge);
    }
    QChar *anfang = Platz(dekodierer.requiredSpace(bytes.size()));
    SchliesseWertAb(dekodierer.appendToBuffer(anfang, bytes) - anfang);
}

// One character a byte: a value of a block's length fits one block.
void TRangliste::FuegeAnsiWertAn(QByteArrayView bytes)
{
    bytes.truncate(std::min(bytes.size(), blockZeichen));
    QChar *anfang = Platz(bytes.size());
    SchliesseWertAb(DekodiereAnsiNach(anfang, bytes) - anfang);
}

void TRangliste::SchliesseWertAb(qsizetype zeichen)
{
    // An empty value ends where the one before it ended, wherever room was made for it.
    if (zeichen > 0)
        belegt_ = anfang_ + zeichen;
    if (std::size_t(belegt_) > std::numeric_limits<quint32>::max())
        throw TDatenbankFehler(QStringLiteral("Die Rangliste ist zu gross für die Anzeige"));
    if (werte_ % blockEnden == 0)
        enden_.push_back(std::make_shared_for_overwrite<quint32[]>(blockEnden));
    enden_.back()[werte_ % blockEnden] = quint32(belegt_);
    ++werte_;
    if (++werteDerZeile_ == spaltenNamen_.size()) {
        werteDerZeile_ = 0;
        ++zeilen_;
    }
}

void TRangliste::SchliesseAb()
{
    GeheZurErstenZeile();
}

QStringView GezeigterWert(const TRangliste &rangliste, int zeile, int spalte)
{
    return rangliste.Wert(zeile, spalte).left(gezeigteZeichen);
}

QString GezeigterTitel(const TRangliste &rangliste, int spalte, const QString &titel)
{
    return titel.isEmpty() ? rangliste.SpaltenName(spalte) : titel.left(gezeigteZeichen);
}
