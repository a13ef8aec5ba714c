#include "settings/TextDatei.h"

#include <QFile>

#include "settings/AnsiText.h"

namespace {

constexpr char zeilenVorschub = '\n';
constexpr char wagenRuecklauf = '\r';
constexpr char dateiEnde = '\x1A';
// Pascal reads a number into a buffer of this size; a longer word is cut there.
constexpr qsizetype maxWortLaenge = 32;

bool IstLeerzeichen(char byte)
{
    return static_cast<unsigned char>(byte) <= 0x20;
}

// Where the line after the one at pos begins: past its LF, or at the end of the bytes.
qsizetype NaechsterZeilenanfang(const QByteArray &inhalt, qsizetype pos)
{
    const qsizetype lf = inhalt.indexOf(zeilenVorschub, pos);
    return lf < 0 ? inhalt.size() : lf + 1;
}

} // namespace

TTextDatei::TTextDatei(const QString &name)
{
    QFile datei(name);
    if (!datei.open(QIODevice::ReadOnly))
        return;
    inhalt_ = datei.readAll();
    geoeffnet_ = datei.error() == QFileDevice::NoError;
    if (!geoeffnet_)
        inhalt_.clear();
}

bool TTextDatei::IstZuEnde() const
{
    return pos_ >= inhalt_.size() || inhalt_.at(pos_) == dateiEnde;
}

QString TTextDatei::LiesZeile()
{
    if (IstZuEnde())
        return {};
    const qsizetype naechste = NaechsterZeilenanfang(inhalt_, pos_);
    // Every CR of a line is either part of its end (before the LF, or the last byte) or dropped.
    QByteArray zeile = inhalt_.sliced(pos_, naechste - pos_);
    zeile.removeIf([](char byte) { return byte == zeilenVorschub || byte == wagenRuecklauf; });
    pos_ = naechste;
    return DekodiereAnsi(zeile);
}

QString TTextDatei::LiesWort()
{
    while (pos_ < inhalt_.size() && IstLeerzeichen(inhalt_.at(pos_))) {
        if (inhalt_.at(pos_) == dateiEnde)
            return {};
        ++pos_;
    }
    const qsizetype anfang = pos_;
    while (pos_ < inhalt_.size() && pos_ - anfang < maxWortLaenge && !IstLeerzeichen(inhalt_.at(pos_)))
        ++pos_;
    const QString wort = DekodiereAnsi(QByteArrayView(inhalt_).sliced(anfang, pos_ - anfang));

    pos_ = NaechsterZeilenanfang(inhalt_, pos_);
    return wort;
}
