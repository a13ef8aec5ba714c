/*
 * Feeds file contents to the readers of settings sections and checks that faulty ones are refused.
 */
#include "tests/support/IniFaelle.h"

#include <stdexcept>

#include <gmock/gmock.h>

#include "tests/support/ArbeitsVerzeichnis.h"

TRanglisteIni RanglisteIniAus(const QByteArray &inhalt)
{
    TArbeitsVerzeichnis verzeichnis;
    verzeichnis.Schreibe(TRanglisteIni::StandardDatei(), inhalt);
    // The return value is built before verzeichnis is destroyed, so the file still exists while it
    // is read.
    return TRanglisteIni();
}

void ErwarteAbgelehnt(const std::function<void(const TRanglisteIni &)> &lies,
                      std::initializer_list<std::pair<const char *, const char *>> faelle)
{
    for (const auto &[inhalt, meldung] : faelle) {
        try {
            // An exception from reading the file itself counts as a refusal too; an accepted
            // content is reported and the remaining cases still run.
            lies(RanglisteIniAus(inhalt));
            ADD_FAILURE() << "accepted: " << inhalt;
        } catch (const std::runtime_error &fehler) {
            EXPECT_THAT(fehler.what(), testing::HasSubstr(meldung)) << inhalt;
        }
    }
}
