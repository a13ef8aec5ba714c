/*
 * Turns a failed client call's status into an exception: the client formats the text, while the
 * error vector is searched separately for codes that mean the attachment is gone.
 */
#include "results/DatenbankFehler.h"

#include <array>

#include <firebird/Interface.h>

namespace {

bool IstVerbindungsFehler(intptr_t code)
{
    switch (code) {
    case isc_network_error:
    case isc_net_read_err:
    case isc_net_write_err:
    case isc_lost_db_connection:
    case isc_att_shutdown:
    case isc_shutdown:
        return true;
    default:
        return false;
    }
}

// The code that tells a dead attachment need not be the first one, so the whole vector is read.
bool VerbindungVerloren(const intptr_t *eintrag)
{
    // Entries are a tag and its value, so the walk goes in twos; a null vector counts as no loss.
    while (eintrag && *eintrag != isc_arg_end) {
        switch (eintrag[0]) {
        case isc_arg_gds:
            if (IstVerbindungsFehler(eintrag[1]))
                return true;
            eintrag += 2;
            break;
        case isc_arg_cstring:
            // This tag is followed by a length and a pointer; a step of two would read the pointer
            // as the next tag.
            eintrag += 3;
            break;
        default:
            eintrag += 2;
            break;
        }
    }
    return false;
}

} // namespace

// Without a context, the plain message serves as both texts.
TDatenbankFehler::TDatenbankFehler(const QString &meldung, bool verbindungVerloren)
    : TDatenbankFehler(meldung, meldung, verbindungVerloren)
{
}

TDatenbankFehler::TDatenbankFehler(const QString &meldung, const QString &mitKontext, bool verbindungVerloren)
    : TFehlerMitKontext(meldung, mitKontext)
    , verbindungVerloren_(verbindungVerloren)
{
}

TDatenbankFehler DatenbankFehler(Firebird::IMaster *master, Firebird::IStatus *status)
{
    std::array<char, 2048> text{};
    master->getUtilInterface()->formatStatus(text.data(), text.size(), status);
    return TDatenbankFehler(QString::fromLocal8Bit(text.data()).trimmed(), VerbindungVerloren(status->getErrors()));
}
