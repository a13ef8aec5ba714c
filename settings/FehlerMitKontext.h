#pragma once

#include <stdexcept>

#include <QString>

// A failure whose message the display was specified with (the database client's or server's text,
// "JPEG-Fehler #53") and the context we add to it: which database and where its name comes from,
// which picture file. what() is the message with its context, as the log line and every other reader
// get it; the error reporter decides which of the two a box shows.
class TFehlerMitKontext : public std::runtime_error
{
public:
    TFehlerMitKontext(const QString &meldung, const QString &mitKontext);

    const QString &Meldung() const { return meldung_; }
    QString MitKontext() const { return QString::fromUtf8(what()); }

private:
    QString meldung_;
};
