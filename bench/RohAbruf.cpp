/*
 * Opens one attachment to an event's database and keeps it for the object's life, so that repeated
 * fetches don't pay for connecting. Each fetch begins its own read transaction, prepares the query
 * anew, walks the cursor to its end and counts the rows. Firebird errors surface as exceptions
 * through the throwing status wrapper that every call is given.
 */
#include "bench/RohAbruf.h"

#include <vector>

#include <firebird/Interface.h>

#include "results/FbClient.h"
#include "results/FbStatus.h"
#include "results/LeseTransaktion.h"
#include "results/RanglistenAbfrage.h"

using namespace Firebird;

TRohAbruf::TRohAbruf(const QString &datenbank)
    : master_(LadeFbClient(StandardClientBibliothek()))
{
    MitFbStatus(master_, [&](ThrowStatusWrapper &status) {
        TFbHandle<IXpbBuilder> dpb(master_->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0));
        dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
        TFbHandle<IProvider> provider(master_->getDispatcher());
        // Kept in a variable because attachDatabase gets a bare pointer into these bytes.
        const QByteArray name = datenbank.toLocal8Bit();
        verbindung_ = TFbHandle<IAttachment>(provider->attachDatabase(
            &status, name.constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status)));
    });
}

TRohAbruf::~TRohAbruf()
{
    // An exception must not leave a destructor, so a failed detach ends here.
    try {
        MitFbStatus(master_, [this](ThrowStatusWrapper &status) { verbindung_.Schliesse(status); });
    } catch (const std::exception &) {
        // The handle lets go of an attachment that cannot be detached.
    }
}

int TRohAbruf::Abrufen()
{
    return MitFbStatus(master_, [this](ThrowStatusWrapper &status) {
        TLeseTransaktion transaktion(master_, status, verbindung_.get());

        const QByteArray abfrage = RanglistenAbfrage().toUtf8();
        TFbHandle<IStatement> anweisung(verbindung_->prepare(&status, transaktion.get(), abfrage.size(),
                                                             abfrage.constData(), SQL_DIALECT_V6,
                                                             IStatement::PREPARE_PREFETCH_METADATA));
        // The same metadata goes to openCursor and sizes the row buffer, so each fetched message
        // fits the buffer exactly.
        TFbHandle<IMessageMetadata> metadaten(anweisung->getOutputMetadata(&status));
        TFbHandle<IResultSet> cursor(
            anweisung->openCursor(&status, transaktion.get(), nullptr, nullptr, metadaten.get(), 0));
        std::vector<unsigned char> zeile(metadaten->getMessageLength(&status));
        int zeilen = 0;
        // The end of the rows is a result other than RESULT_OK, which ends the loop; an error
        // throws instead and so cannot pass for a short count.
        while (cursor->fetchNext(&status, zeile.data()) == IStatus::RESULT_OK)
            ++zeilen;
        // Closed from the inside out: the cursor depends on the statement and the transaction it
        // was opened in.
        cursor.Schliesse(status);
        anweisung.Schliesse(status);
        transaktion.Schliesse(status);
        return zeilen;
    });
}
