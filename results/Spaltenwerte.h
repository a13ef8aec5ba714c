#pragma once

#include <string>
#include <vector>

#include <QStringDecoder>
#include <QStringList>

namespace Firebird {
class IAttachment;
class IMaster;
class IMessageMetadata;
class ITransaction;
class ThrowStatusWrapper;
}
class TRangliste;

// Turns the fetched rows of one statement into text, column by column. The columns' layout is read
// once from the output metadata; each row then costs only the conversion of its values.
//
// The connection speaks UTF8, so Firebird transliterates every column that has a character set. Columns
// of character set NONE or OCTETS arrive as stored: they hold the installation's ANSI text.
class TSpaltenwerte final
{
public:
    TSpaltenwerte(Firebird::ThrowStatusWrapper &status, Firebird::IMaster *master,
                  Firebird::IMessageMetadata *metadaten);

    QStringList SpaltenNamen() const;
    std::vector<bool> Rechtsbuendig() const;

    // Appends the values of one fetched row. Blobs are read here, inside the fetch's transaction.
    void LeseZeile(const unsigned char *zeile, Firebird::IAttachment *verbindung, Firebird::ITransaction *transaktion,
                   TRangliste &ziel);

private:
    struct TSpalte
    {
        QString name;
        unsigned typ;
        int unterTyp;
        unsigned laenge;
        int skala;
        bool ansi;
        unsigned offset;
        unsigned nullOffset;
    };

    void LeseWert(const TSpalte &spalte, const unsigned char *wert, Firebird::IAttachment *verbindung,
                  Firebird::ITransaction *transaktion, TRangliste &ziel);
    void LeseText(const TSpalte &spalte, QByteArrayView bytes, TRangliste &ziel);
    QString FormatiereDatum(unsigned tage) const;
    QString FormatiereUhrzeit(unsigned zeit) const;

    Firebird::ThrowStatusWrapper &status_;
    Firebird::IMaster *master_;
    std::vector<TSpalte> spalten_;
    QStringDecoder utf8_{QStringDecoder::Utf8, QStringConverter::Flag::Stateless};
    std::string zahlText_;
};
