/*
 * Starts a transaction on construction and ends it in one of two ways: Schliesse commits it, or
 * the destructor rolls back what is still open.
 */
#include "results/LeseTransaktion.h"

#include <firebird/Interface.h>

#include "results/FbStatus.h"

using namespace Firebird;

TLeseTransaktion::TLeseTransaktion(IMaster *master, ThrowStatusWrapper &status, IAttachment *verbindung)
    : master_(master)
{
    TFbHandle<IXpbBuilder> tpb(master->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::TPB, nullptr, 0));
    tpb->insertTag(&status, isc_tpb_read);
    tpb->insertTag(&status, isc_tpb_read_committed);
    tpb->insertTag(&status, isc_tpb_rec_version);
    transaktion_ = TFbHandle<ITransaction>(
        verbindung->startTransaction(&status, tpb->getBufferLength(&status), tpb->getBuffer(&status)));
}

TLeseTransaktion::~TLeseTransaktion()
{
    if (!transaktion_)
        return;
    TFbStatus status(master_);
    try {
        transaktion_->rollback(&status.Wrapper());
        // The successful rollback has released the interface, so the handle must not release it
        // again.
        transaktion_.MerkeGeschlossen();
    } catch (const FbException &) {
        // The attachment is gone, and its transactions with it.
    }
}

void TLeseTransaktion::Schliesse(ThrowStatusWrapper &status)
{
    // A commit that throws leaves the handle set, so the destructor still tries a rollback.
    transaktion_.Schliesse(status);
}
