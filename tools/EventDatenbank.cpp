/*
 * Connects to a Firebird database, new or existing, and runs SQL over that one connection:
 * statements without a result, batches of inserted rows and queries for a single integer. Each of
 * these calls works inside MitFbStatus and starts a transaction of its own, so the calls share
 * nothing but the client's master interface and the connection. SQL and values both pass through
 * Ansi first, because the connection is declared as WIN1252. On success, cursors and statements
 * are closed before the transaction they belong to.
 */
#include "tools/EventDatenbank.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>

#include <firebird/Interface.h>

#include "results/FbClient.h"
#include "results/FbStatus.h"
#include "results/LeseTransaktion.h"
#include "settings/AnsiText.h"

using namespace Firebird;

namespace {

// Firebird's number for the WIN1252 character set. It has to agree with the connection's lc_ctype
// and with the bytes Ansi produces, or the server would misread umlauts.
constexpr unsigned zeichensatzWin1252 = 53;

// Throws when a character has no place in the code page, so a text is never stored with
// substitutes; the message names the text.
QByteArray Ansi(const QString &text)
{
    std::optional<QByteArray> ansi = KodiereAnsi(text);
    if (!ansi)
        throw std::runtime_error(QStringLiteral("Der Text „%1“ lässt sich nicht in %2 schreiben")
                                     .arg(text, QLatin1String(ansiCodepage))
                                     .toStdString());
    return *std::move(ansi);
}

} // namespace

TEventDatenbank TEventDatenbank::Anlegen(const QString &name, const TVerbindungsDaten &daten)
{
    return TEventDatenbank(name, daten, true);
}

TEventDatenbank::TEventDatenbank(const QString &name, const TVerbindungsDaten &daten)
    : TEventDatenbank(name, daten, false)
{
}

TEventDatenbank::TEventDatenbank(const QString &name, const TVerbindungsDaten &daten, bool anlegen)
    : master_(LadeFbClient(daten.clientBibliothek))
{
    // Builds the parameter block first, since both creating and attaching take it. The login comes
    // from daten, the connection character set is fixed.
    MitFbStatus(master_, [&](ThrowStatusWrapper &status) {
        TFbHandle<IXpbBuilder> dpb(master_->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0));
        FuegeAnmeldungEin(status, dpb.get(), daten);
        dpb->insertString(&status, isc_dpb_lc_ctype, "WIN1252");
        TFbHandle<IProvider> provider(master_->getDispatcher());
        // The file name goes out in the system's local 8-bit encoding, not through Ansi like SQL
        // text. The variable keeps the bytes alive for the call below.
        const QByteArray datei = VerbindungsName(daten, name).toLocal8Bit();
        const auto laenge = dpb->getBufferLength(&status);
        // This points into dpb's own memory, so dpb must live, unchanged, until the database is
        // attached.
        const auto *puffer = dpb->getBuffer(&status);
        verbindung_ = TFbHandle<IAttachment>(
            anlegen ? provider->createDatabase(&status, datei.constData(), laenge, puffer)
                    : provider->attachDatabase(&status, datei.constData(), laenge, puffer));
    });
}

TEventDatenbank::TEventDatenbank(TEventDatenbank &&andere) noexcept = default;

TEventDatenbank::~TEventDatenbank()
{
    // An object without a connection has nothing to detach, and Schliesse is not called on an
    // empty handle.
    if (!verbindung_)
        return;
    // An exception leaving a destructor would end the program, so an error while detaching stops
    // here.
    try {
        MitFbStatus(master_, [this](ThrowStatusWrapper &status) { verbindung_.Schliesse(status); });
    } catch (const std::exception &) {
        // Nothing left to do with a connection that cannot be detached; the handle releases it.
    }
}

void TEventDatenbank::FuehreAus(const QString &sql)
{
    MitFbStatus(master_, [&](ThrowStatusWrapper &status) {
        TFbHandle<ITransaction> transaktion(verbindung_->startTransaction(&status, 0, nullptr));
        const QByteArray text = Ansi(sql);
        verbindung_->execute(&status, transaktion.get(), text.size(), text.constData(), SQL_DIALECT_V6, nullptr,
                             nullptr, nullptr, nullptr);
        // Reached only when execute did not throw. Closing here, with the status, lets an error at
        // the end of the transaction reach the caller.
        transaktion.Schliesse(status);
    });
}

// Works in two passes: the first converts all values and finds each column's width, the second
// sends the rows through one prepared statement. A value that cannot be converted therefore throws
// before the transaction starts. Without rows, the statement is prepared but not executed.
void TEventDatenbank::FuegeEin(const QString &tabelle, const QStringList &spalten, const std::vector<TZeile> &zeilen)
{
    const auto anzahl = unsigned(spalten.size());
    std::vector<std::vector<std::optional<QByteArray>>> werte;
    // Widths start at 1, so a column holding nothing but NULL or empty text still gets a usable
    // length. Values of 6 and 9 bytes in a column make its width 9.
    std::vector<unsigned> breite(anzahl, 1);
    werte.reserve(zeilen.size());
    for (const TZeile &zeile : zeilen) {
        auto &ansi = werte.emplace_back();
        for (unsigned i = 0; i < anzahl; ++i) {
            // A row shorter than the column list is filled up with NULL; values beyond the list
            // are ignored.
            if (i < zeile.size() && zeile[i]) {
                ansi.push_back(Ansi(*zeile[i]));
                breite[i] = std::max(breite[i], unsigned(ansi.back()->size()));
            } else {
                ansi.emplace_back();
            }
        }
    }

    // Table t with columns a and b gives "INSERT INTO t (a,b) VALUES (?,?)". Table and column
    // names enter the SQL as they are; only values travel as parameters.
    QStringList platzhalter(anzahl, QStringLiteral("?"));
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(tabelle, spalten.join(QLatin1Char(',')), platzhalter.join(QLatin1Char(',')));

    MitFbStatus(master_, [&](ThrowStatusWrapper &status) {
        TFbHandle<ITransaction> transaktion(verbindung_->startTransaction(&status, 0, nullptr));
        const QByteArray text = Ansi(sql);
        TFbHandle<IStatement> anweisung(
            verbindung_->prepare(&status, transaktion.get(), text.size(), text.constData(), SQL_DIALECT_V6, 0));

        // Every parameter goes as WIN1252 text; the server converts it to the column's type.
        TFbHandle<IMetadataBuilder> bauer(master_->getMetadataBuilder(&status, anzahl));
        for (unsigned i = 0; i < anzahl; ++i) {
            // In Firebird's type codes the added 1 marks the parameter as nullable; without it the
            // NULL flag set below would not count.
            bauer->setType(&status, i, SQL_VARYING + 1);
            bauer->setLength(&status, i, breite[i]);
            bauer->setCharSet(&status, i, zeichensatzWin1252);
        }
        TFbHandle<IMessageMetadata> metadaten(bauer->getMetadata(&status));
        // One buffer serves all rows. Flag and length are rewritten for each value, so bytes left
        // over from a longer earlier value lie beyond the new length and are not read.
        std::vector<unsigned char> puffer(metadaten->getMessageLength(&status));
        for (const auto &zeile : werte) {
            for (unsigned i = 0; i < anzahl; ++i) {
                // Firebird reads -1 as NULL and 0 as a value being present.
                const short istNull = zeile[i] ? 0 : -1;
                std::memcpy(puffer.data() + metadaten->getNullOffset(&status, i), &istNull, sizeof istNull);
                const quint16 laenge = zeile[i] ? quint16(zeile[i]->size()) : 0;
                unsigned char *wert = puffer.data() + metadaten->getOffset(&status, i);
                // A VARYING value is a two-byte length followed by its bytes, without a
                // terminator.
                std::memcpy(wert, &laenge, sizeof laenge);
                if (laenge)
                    std::memcpy(wert + sizeof laenge, zeile[i]->constData(), laenge);
            }
            anweisung->execute(&status, transaktion.get(), metadaten.get(), puffer.data(), nullptr, nullptr);
        }
        anweisung.Schliesse(status);
        transaktion.Schliesse(status);
    });
}

std::optional<qint64> TEventDatenbank::LiesGanzzahl(const QString &sql)
{
    return MitFbStatus(master_, [&](ThrowStatusWrapper &status) {
        TLeseTransaktion transaktion(master_, status, verbindung_.get());
        const QByteArray text = Ansi(sql);
        TFbHandle<IStatement> anweisung(
            verbindung_->prepare(&status, transaktion.get(), text.size(), text.constData(), SQL_DIALECT_V6, 0));

        // The server converts whatever the column is into a 64-bit integer for us.
        TFbHandle<IMetadataBuilder> bauer(master_->getMetadataBuilder(&status, 1));
        bauer->setType(&status, 0, SQL_INT64 + 1);
        bauer->setLength(&status, 0, sizeof(qint64));
        bauer->setScale(&status, 0, 0);
        TFbHandle<IMessageMetadata> metadaten(bauer->getMetadata(&status));
        std::vector<unsigned char> puffer(metadaten->getMessageLength(&status));

        TFbHandle<IResultSet> cursor(
            anweisung->openCursor(&status, transaktion.get(), nullptr, nullptr, metadaten.get(), 0));
        std::optional<qint64> wert;
        // RESULT_OK means a row was fetched. With no row, wert stays empty, just as it does for
        // NULL, so callers cannot tell the two apart.
        if (cursor->fetchNext(&status, puffer.data()) == IStatus::RESULT_OK) {
            short istNull = 0;
            std::memcpy(&istNull, puffer.data() + metadaten->getNullOffset(&status, 0), sizeof istNull);
            if (!istNull) {
                qint64 zahl = 0;
                // Copied rather than read through a cast pointer, since the buffer is plain bytes.
                std::memcpy(&zahl, puffer.data() + metadaten->getOffset(&status, 0), sizeof zahl);
                wert = zahl;
            }
        }
        cursor.Schliesse(status);
        anweisung.Schliesse(status);
        transaktion.Schliesse(status);
        return wert;
    });
}
