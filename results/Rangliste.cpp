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

bool TRangliste::rechtsbuendig(int spalte) const
{
    return rechtsbuendig_[spalte];
}

QStringView TRangliste::wert(int zeile, int spalte) const
{
    const auto index = std::size_t(zeile) * spaltenNamen_.size() + spalte;
    const quint32 anfang = index == 0 ? 0 : enden_[index - 1];
    return QStringView(texte_).sliced(anfang, enden_[index] - anfang);
}

void TRangliste::ersteZeile()
{
    zeilenNr_ = zeilen_ > 0 ? 1 : 0;
}

void TRangliste::letzteZeile()
{
    zeilenNr_ = zeilen_;
}

void TRangliste::naechsteZeile()
{
    zeilenNr_ = std::min(zeilenNr_ + 1, zeilen_);
}

void TRangliste::fuegeWertAn(QStringView text)
{
    texte_.append(text);
    wertFertig();
}

void TRangliste::fuegeWertAn(QLatin1StringView text)
{
    texte_.append(text);
    wertFertig();
}

void TRangliste::fuegeWertAn(QStringDecoder &dekodierer, QByteArrayView bytes)
{
    const qsizetype alt = texte_.size();
    texte_.resize(alt + dekodierer.requiredSpace(bytes.size()));
    const QChar *ende = dekodierer.appendToBuffer(texte_.data() + alt, bytes);
    texte_.truncate(ende - texte_.constData());
    wertFertig();
}

void TRangliste::FuegeAnsiWertAn(QByteArrayView bytes)
{
    const qsizetype alt = texte_.size();
    texte_.resize(alt + bytes.size());
    DekodiereAnsiNach(texte_.data() + alt, bytes);
    wertFertig();
}

void TRangliste::wertFertig()
{
    if (std::size_t(texte_.size()) > std::numeric_limits<quint32>::max())
        throw TDatenbankFehler(QStringLiteral("Die Rangliste ist zu gross für die Anzeige"));
    enden_.push_back(quint32(texte_.size()));
    if (++werteDerZeile_ == spaltenNamen_.size()) {
        werteDerZeile_ = 0;
        ++zeilen_;
    }
}

void TRangliste::abschliessen()
{
    texte_.squeeze();
    enden_.shrink_to_fit();
    ersteZeile();
}
